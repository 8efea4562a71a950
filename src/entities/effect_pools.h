// The program-wide quads that particles and bullet holes take in ring order; they outlive levels.
#pragma once

#include <memory>
#include <vector>

class Mesh;

std::vector<std::unique_ptr<Mesh>>& DecalPool();
std::vector<std::unique_ptr<Mesh>>& ParticlePool();

// Grows the decal pool to "decalsnumber" flat quads and the particle pool to "particlesnumber"
// sprite quads, all 1 x 1; a count of 0 or less adds none. Never shrinks them.
void FillEffectPools();
