// The program-wide effect state: the quads that particles and bullet holes take in ring order, and
// the ring indexes of the level's four effect lists. All of it outlives levels, so a level builds
// no quads once the pools are full and every ring goes on where the last level left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

struct QuadPool {
    std::vector<std::unique_ptr<Mesh>> quads;
    std::size_t ring = 0;  // the quad handed out next
};

// Flat quads of the bullet holes.
QuadPool& DecalPool();
// Sprite quads of the particles.
QuadPool& ParticlePool();

// Where each list of the level takes its next effect.
struct EffectRingIndexes {
    std::size_t particlesA = 0;  // the frame actions' particles
    std::size_t particlesB = 0;  // the weapons' hit sparks and blood drops
    std::size_t blood = 0;
    std::size_t bulletHoles = 0;
};
EffectRingIndexes& EffectRings();

// A count setting ("particlesnumber", "decalsnumber") as a list size: 0 or less is none.
std::size_t EffectCount(int32_t setting);

using QuadMaker = std::unique_ptr<Mesh> (*)(float width, float height);
// Grows the pool to `count` quads made at the given size, wraps its ring to 0 at or past `count`
// and hands out the quad at the ring, resized by `resize`, advancing the ring. Null when the pool
// has no quad there (count 0 with an empty pool). The quad stays the pool's.
Mesh* NextPoolQuad(QuadPool& pool, std::size_t count, float width, float height, QuadMaker make,
                   void (*resize)(Mesh&, float, float));

// Grows the decal pool to "decalsnumber" flat quads and the particle pool to "particlesnumber"
// sprite quads, all 1 x 1. Never shrinks them.
void FillEffectPools();
