// Decals and particles: the marks lie on the level's surfaces, lit by the lights near them; the
// particles are unlit sprites, drawn back to front over everything else.
#include <GL/glew.h>

#include <algorithm>
#include <vector>

#include "core/settings/settings.h"
#include "entities/effects/decal.h"
#include "entities/effects/particle.h"
#include "media/lights/frame_lights.h"
#include "media/lights/lighting_uniforms.h"
#include "media/lights/lit_sprite.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "world/draw_cone.h"
#include "world/level_draw_record.h"
#include "world/light_binding.h"
#include "world/map.h"
#include "world/map_draw_steps.h"
#include "world/view_camera.h"

namespace {

// A decal this far (squared) from the point the lights were last chosen for chooses them again.
constexpr float kDecalLightReach = 256.0f;

// Kept from frame to frame so that a steady frame allocates nothing; each pass empties its list first.
std::vector<Decal*> DecalDrawList;
std::vector<Particle*> ParticleDrawList;

float SquaredDistance(const sf::Vector3f& a, const sf::Vector3f& b)
{
    const sf::Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

template <typename Ring>
void AppendDecals(const Ring& ring)
{
    for (const auto& decal : ring)
        DecalDrawList.push_back(decal.get());
}

}  // namespace

void LimitParticles(Map& map)
{
    // A negative setting counts as none: every particle of the ring dies, none outside it is touched.
    const auto keep = static_cast<std::size_t>(std::max(gSettings->particlesnumber, 0));
    if (map.particles.size() <= keep)
        return;
    const std::size_t excess = map.particles.size() - keep;
    for (std::size_t i = 0; i < excess; ++i)
        map.particles[i]->dead = true;
}

void DrawDecals(Map& map, const ViewCamera& camera)
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    DecalDrawList.clear();
    // Sized from the rings themselves, whatever the setting says now.
    DecalDrawList.reserve(map.bloodDecals.size() + map.bulletHoles.size());
    AppendDecals(map.bloodDecals);
    AppendDecals(map.bulletHoles);
    std::vector<Light*>& lights = map.lights.Pointers();
    map.currentLights = &lights;
    if (DecalDrawList.size() > 1)
        std::sort(DecalDrawList.begin(), DecalDrawList.end(),
                  [](const Decal* a, const Decal* b) { return a->position.y < b->position.y; });

    const DrawCone cone = MakeDrawCone(camera);
    for (Decal* decal : DecalDrawList) {
        if (decal->hidden || decal->quad == nullptr || !PassesDrawCone(cone, decal->position))
            continue;
        // Decals close together, as the sort by height tends to bring them, share one choice.
        const sf::Vector3f at{decal->position.x, decal->position.y, -decal->position.z};
        if (SquaredDistance(at, LightReferencePoint) > kDecalLightReach) {
            LightReferencePoint = at;
            SortLightsByDistance(lights, LightReferencePoint);
            ApplyDynamicLights();
            RecordLevelDraw(LevelDrawStep::DecalLights);
        }
        decal->quad->position = decal->position;
        RecordLevelDraw(LevelDrawStep::Decal, decal);
        DrawEntitySprite(*decal->quad);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.0f, 0.0f);
}

void DrawParticles(Map& map, const ViewCamera& camera)
{
    ParticleDrawList.clear();
    ParticleDrawList.reserve(map.particles.size() + map.particlesSecond.size());
    const std::size_t length = std::max(map.particles.size(), map.particlesSecond.size());
    for (std::size_t i = 0; i < length; ++i) {
        if (i < map.particles.size() && !map.particles[i]->dead)
            ParticleDrawList.push_back(map.particles[i].get());
        if (i < map.particlesSecond.size() && !map.particlesSecond[i]->dead)
            ParticleDrawList.push_back(map.particlesSecond[i].get());
    }
    // Depth along the view, the stored z being negated: farthest first.
    const sf::Vector3f& f = camera.forward;
    const sf::Vector3f& c = camera.position;
    const auto depth = [&](const Particle* p) {
        return -f.x * (p->position.x - c.x) + f.y * (p->position.y - c.y) + f.z * (p->position.z - c.z);
    };
    std::sort(ParticleDrawList.begin(), ParticleDrawList.end(),
              [&](const Particle* a, const Particle* b) { return depth(a) > depth(b); });

    const bool lines = gRenderer != nullptr && gRenderer->spriteLines;
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    ResetLights();
    glDisable(GL_LIGHTING);
    for (Particle* particle : ParticleDrawList) {
        RecordLevelDraw(LevelDrawStep::Particle, particle);
        particle->Draw();
    }
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
}
