#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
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

// The lights filed by the cubes of space their reach touches, each cube's list in light-list
// order. A vertex tries only the lights of its own cube: the others would add exactly nothing, so
// the colours stay those of trying every light, while the cost stays with the lights nearby (a
// chunk part spans every storey, so a box per part would not).
class LightGrid {
public:
    LightGrid(const std::vector<Light*>& lights, sf::Vector3f lo, sf::Vector3f hi) : lo_(lo)
    {
        for (int axis = 0; axis < 3; ++axis)
            count_[axis] = std::clamp(static_cast<int32_t>((Axis(hi, axis) - Axis(lo, axis)) / kSide) + 1, 1, kMaxCount);
        // Counted first, then filed into one list: a tall level has thousands of cubes, and a
        // list of their own each would be allocated and grown light by light.
        std::vector<Cubes> reached(lights.size());
        starts_.assign(static_cast<std::size_t>(count_[0]) * count_[1] * count_[2] + 1, 0);
        for (std::size_t i = 0; i < lights.size(); ++i) {
            reached[i] = Reached(*lights[i]);
            ForEachCube(reached[i], [this](std::size_t cube) { ++starts_[cube + 1]; });
        }
        for (std::size_t cube = 1; cube < starts_.size(); ++cube)
            starts_[cube] += starts_[cube - 1];
        lights_.resize(starts_.back());
        std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
        for (std::size_t i = 0; i < lights.size(); ++i)
            ForEachCube(reached[i], [&](std::size_t cube) { lights_[next[cube]++] = static_cast<uint32_t>(i); });
    }

    std::span<const uint32_t> Near(const sf::Vector3f& point) const
    {
        const std::size_t cube = Index(CellOf(point.x, 0), CellOf(point.y, 1), CellOf(point.z, 2));
        return {lights_.data() + starts_[cube], lights_.data() + starts_[cube + 1]};
    }

private:
    static constexpr float kSide = 128.0f;
    static constexpr int32_t kMaxCount = 256;  // cubes per axis; the last one takes whatever lies beyond

    // The cubes a light's reach touches, per axis from and to; none when from passes to.
    struct Cubes {
        int32_t from[3] = {0, 0, 0};
        int32_t to[3] = {-1, -1, -1};
    };

    static float Axis(const sf::Vector3f& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    Cubes Reached(const Light& light) const
    {
        Cubes cubes;
        // A unit of slack against rounding; the exact test is each vertex's own.
        const float reach = 1.2f * light.range + 1.0f;
        const sf::Vector3f& c = light.position;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || std::isnan(reach) || reach < 0.0f)
            return cubes;  // reaches no vertex
        for (int axis = 0; axis < 3; ++axis) {
            cubes.from[axis] = CellOf(Axis(c, axis) - reach, axis);
            cubes.to[axis] = CellOf(Axis(c, axis) + reach, axis);
        }
        return cubes;
    }

    template <typename Each>
    void ForEachCube(const Cubes& cubes, Each each) const
    {
        for (int32_t x = cubes.from[0]; x <= cubes.to[0]; ++x)
            for (int32_t y = cubes.from[1]; y <= cubes.to[1]; ++y)
                for (int32_t z = cubes.from[2]; z <= cubes.to[2]; ++z)
                    each(Index(x, y, z));
    }

    // Clamped into the grid on both sides, so that a point and a reach that holds it always meet.
    int32_t CellOf(float value, int axis) const
    {
        const float cell = std::floor((value - Axis(lo_, axis)) / kSide);
        if (!(cell >= 0.0f))
            return 0;
        return static_cast<int32_t>(std::min(cell, static_cast<float>(count_[axis] - 1)));
    }

    std::size_t Index(int32_t x, int32_t y, int32_t z) const
    {
        return (static_cast<std::size_t>(x) * count_[1] + y) * count_[2] + z;
    }

    sf::Vector3f lo_;
    int32_t count_[3] = {1, 1, 1};
    std::vector<std::size_t> starts_;  // per cube, where its lights begin in lights_; one more at the end
    std::vector<uint32_t> lights_;     // each cube's lights in light-list order, cube after cube
};

// What the vertex loop reads first of a light, side by side with the others: its position and the
// squared distance beyond which it surely adds nothing, without a square root. That is the squared
// reach, a ten-thousandth more and a tiny floor, so that no rounding (nor a square too small for a
// float) drops a vertex the exact test in VertexLight keeps. Most of the lights near a vertex of a
// tall level are storeys away and end here.
struct NearLight {
    sf::Vector3f position;
    float dropBeyond = 0.0f;
};

std::vector<NearLight> NearLights(const std::vector<Light*>& lights)
{
    std::vector<NearLight> near;
    near.reserve(lights.size());
    for (const Light* light : lights) {
        const float reach = 1.2f * light->range;
        near.push_back({light->position, reach * reach * 1.0001f + 1e-30f});
    }
    return near;
}

template <typename EachPart>
void ForEachPart(Map& map, EachPart each)
{
    for (auto& column : map.chunks)
        for (MapChunk& chunk : column)
            for (auto& [texture, part] : chunk.parts)
                each(part);
}

}  // namespace

void ColourChunkVertices(Map& map, bool perPixelLighting)
{
    ForEachPart(map, [](Mesh& part) { part.colours.assign(part.positions.size(), sf::Vector3f()); });
    if (map.mapInfo == nullptr || !map.mapInfo->vertexLighting || map.lights.empty())
        return;
    sf::Vector3f lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    ForEachPart(map, [&](Mesh& part) {
        for (const sf::Vector3f& stored : part.positions) {
            const sf::Vector3f p = ToWorld(stored);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    });
    if (!(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z))
        return;  // no vertices
    const std::vector<Light*>& lights = map.lights.Pointers();
    const LightGrid grid(lights, lo, hi);
    const std::vector<NearLight> near = NearLights(lights);
    const float factor = perPixelLighting ? 1.0f : 2.0f;
    ForEachPart(map, [&](Mesh& part) {
        for (std::size_t v = 0; v < part.positions.size(); ++v) {
            const sf::Vector3f point = ToWorld(part.positions[v]);
            const sf::Vector3f normal = v < part.normals.size() ? ToWorld(part.normals[v]) : sf::Vector3f();
            for (uint32_t light : grid.Near(point)) {
                const sf::Vector3f d = near[light].position - point;
                if (d.x * d.x + d.y * d.y + d.z * d.z > near[light].dropBeyond)
                    continue;
                part.colours[v] += VertexLight(point, normal, *lights[light], factor);
            }
        }
    });
}
