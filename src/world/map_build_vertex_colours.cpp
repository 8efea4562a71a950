#include <algorithm>
#include <cmath>
#include <vector>

#include "definitions/records/map_info.h"
#include "world/map.h"
#include "world/map_build_steps.h"

namespace {

sf::Vector3f ToWorld(const sf::Vector3f& stored)
{
    return {stored.x, -stored.y, -stored.z};
}

sf::Vector3f VertexLight(const sf::Vector3f& point, const sf::Vector3f& normal, const Light& light, float factor)
{
    const sf::Vector3f d = light.position - point;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float range = light.range;
    // A vertex at the light itself has no direction to it: it gets nothing rather than a
    // division by zero (with a range of 0, a NaN colour).
    if (!(dist <= 1.2f * range) || dist == 0.0f)
        return {};
    const float a = std::clamp(1.0f / ((82.5f / (range * (1.2f * range))) * dist * dist + 1.0f), 0.0f, 1.0f);
    const float lambert = std::max(0.0f, (normal.x * d.x + normal.y * d.y + normal.z * d.z) / dist);
    return light.colour * (lambert * a * factor);
}

// The lights, in list order, that may reach a vertex of the part: the others would add exactly
// nothing, so leaving them out changes no colour and keeps the cost to the lights nearby.
std::vector<const Light*> LightsNear(const Mesh& part, const LightList& lights)
{
    sf::Vector3f lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    for (const sf::Vector3f& stored : part.positions) {
        const sf::Vector3f p = ToWorld(stored);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    std::vector<const Light*> near;
    for (const Light* light : lights) {
        const sf::Vector3f& c = light->position;
        const float dx = std::max({lo.x - c.x, 0.0f, c.x - hi.x});
        const float dy = std::max({lo.y - c.y, 0.0f, c.y - hi.y});
        const float dz = std::max({lo.z - c.z, 0.0f, c.z - hi.z});
        // A unit of slack against rounding; the exact test is each vertex's own.
        const float reach = 1.2f * light->range + 1.0f;
        if (!(dx * dx + dy * dy + dz * dz > reach * reach))
            near.push_back(light);
    }
    return near;
}

void ColourPart(Mesh& part, const LightList* lights, float factor)
{
    part.colours.assign(part.positions.size(), sf::Vector3f());
    if (lights == nullptr || part.positions.empty())
        return;
    const std::vector<const Light*> near = LightsNear(part, *lights);
    for (std::size_t v = 0; v < part.positions.size(); ++v) {
        const sf::Vector3f point = ToWorld(part.positions[v]);
        const sf::Vector3f normal = v < part.normals.size() ? ToWorld(part.normals[v]) : sf::Vector3f();
        for (const Light* light : near)
            part.colours[v] += VertexLight(point, normal, *light, factor);
    }
}

}  // namespace

void ColourChunkVertices(Map& map, bool perPixelLighting)
{
    const float factor = perPixelLighting ? 1.0f : 2.0f;
    const bool vertexLit = map.mapInfo != nullptr && map.mapInfo->vertexLighting;
    const LightList* lights = vertexLit ? &map.lights : nullptr;
    for (auto& column : map.chunks)
        for (MapChunk& chunk : column)
            for (auto& [texture, part] : chunk.parts)
                ColourPart(part, lights, factor);
}
