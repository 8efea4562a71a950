#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/math/degrees.h"
#include "definitions/tiles/tile_mesh_space.h"
#include "definitions/tiles/tile_shape_meshes.h"

namespace {

// The side normals lean 22 degrees ahead of the vertex angle, whatever the segment count; the
// lighting of existing levels was tuned with that lean.
constexpr float kNormalLean = 0.3839611f;

// Whole texture widths around the circumference, rounded to the nearest (half rounds down).
// 6.283 rather than 2 pi, in double precision, so round pillars keep the seams they always had.
std::int32_t TextureWraps(float radius)
{
    const double wraps = static_cast<double>(radius) * 6.283 / 64.0;
    const double whole = std::floor(wraps);
    const double rounded = wraps - whole > 0.5 ? std::ceil(wraps) : whole;
    // An absurd radius from a file must not overflow the count (NaN gives 0).
    constexpr double kMostWraps = 1e6;
    return static_cast<std::int32_t>(std::clamp(std::isnan(rounded) ? 0.0 : rounded, -kMostWraps, kMostWraps));
}

// Sets the tile's textures to repeat when the circle wraps its texture more than once.
std::int32_t WrapsOfTile(CustomTile& tile, const CustomTilePart& part)
{
    const std::int32_t wraps = TextureWraps(part.radius);
    if (wraps > 1)
        tile.repeatTexture = true;
    return wraps;
}

// A flat face over the ring positions at height y: a fan from the first ring vertex.
void AppendRingCap(const CustomTilePart& part, const std::vector<sf::Vector2f>& ring, float y, bool up, Mesh& mesh)
{
    const std::uint32_t base = VertexCount(mesh);
    const sf::Vector3f normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (const sf::Vector2f& p : ring)
        AppendWorldVertex(
            mesh, {p.x, y, p.y}, normal,
            {(p.x + part.offset[0] + kCellHalf) / kStoreyUnits, (p.y + part.offset[2] + kCellHalf) / kStoreyUnits});
    const auto last = static_cast<std::uint32_t>(ring.size()) - 2;
    for (std::uint32_t j = 1; j <= last; ++j) {
        if (up)
            mesh.AppendPart(base, base + j + 1, base + j);
        else
            mesh.AppendPart(base, base + j, base + j + 1);
    }
}

}  // namespace

std::int32_t CircleSegments(const CustomTilePart& part)
{
    // Also refuses NaN, which fails every comparison.
    if (!(part.segments >= 1.0f))
        return 0;
    if (part.segments >= static_cast<float>(kMaxCircleSegments))
        return kMaxCircleSegments;
    return static_cast<std::int32_t>(part.segments);
}

void AppendCircle(CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    const std::int32_t n = CircleSegments(part);
    if (n < 1)
        return;
    const float r = part.radius, h = part.height, oy = part.offset[1];
    const std::int32_t wraps = WrapsOfTile(tile, part);

    // The ring closes on its first position exactly, so no crack opens where it meets itself.
    std::vector<sf::Vector2f> ring;
    std::vector<float> angles;
    for (std::int32_t j = 0; j <= n; ++j) {
        const float a = static_cast<float>(j) * 360.0f / static_cast<float>(n) * kDegreesToRadians;
        angles.push_back(a);
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    ring.back() = ring.front();

    const std::uint32_t bottom = VertexCount(mesh);
    const auto count = static_cast<std::uint32_t>(n);
    const std::uint32_t top = bottom + count + 1;
    for (const bool upper : {false, true}) {
        const float y = upper ? oy + h : oy;
        const float v = upper ? 0.0f : h / kStoreyUnits;
        for (std::int32_t j = 0; j <= n; ++j) {
            const float u = 1.0f - static_cast<float>(j * wraps) / static_cast<float>(n);
            const float lean = angles[j] + kNormalLean;
            AppendWorldVertex(mesh, {ring[j].x, y, ring[j].y}, {std::cos(lean), 0.0f, std::sin(lean)}, {u, v});
        }
    }
    if (h > 0.0f) {
        for (std::uint32_t j = 0; j < count; ++j) {
            mesh.AppendPart(bottom + j, top + j, bottom + j + 1);
            mesh.AppendPart(top + j, top + j + 1, bottom + j + 1);
        }
    }
    if (h < kStoreyUnits || tile.cap)
        AppendRingCap(part, ring, oy + h, true, mesh);
    if (oy > 0.0f || tile.cap)
        AppendRingCap(part, ring, oy, false, mesh);
}

void AppendCircleAsPrism(CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    const std::int32_t n = CircleSegments(part);
    if (n < 1)
        return;
    tile.repeatTexture = true;
    const float r = part.radius, h = part.height, oy = part.offset[1];
    const auto wraps = static_cast<float>(WrapsOfTile(tile, part));

    // Whole degrees from 360 down to 0, so the last point repeats the first (when the step
    // divides 360). A step under one degree would stand still at 0: each step takes at least one.
    std::vector<sf::Vector2f> outline;
    const float step = 360.0f / static_cast<float>(n);
    for (std::int32_t degrees = 360; degrees >= 0;) {
        const float a = static_cast<float>(degrees) * kDegreesToRadians;
        outline.emplace_back(r * std::cos(a), -r * std::sin(a));
        degrees = std::min(static_cast<std::int32_t>(static_cast<float>(degrees) - step), degrees - 1);
    }

    if (h > 0.0f) {
        const sf::Vector2f scale = part.texScale;
        const float uStart = TextureStart(part.texOffset.x, scale.x);
        const float vStart = TextureStart(part.texOffset.y, scale.y);
        const float vTop = -(h / kStoreyUnits) * scale.y + vStart;
        const std::size_t m = outline.size();
        for (std::size_t i = 0; i < m; ++i) {
            const sf::Vector2f a = outline[i], b = outline[(i + 1) % m];
            // The texture wraps over eight steps of the outline whatever its segment count.
            const float uA = (1.0f - static_cast<float>(i) * wraps / 8.0f) * scale.x + uStart;
            const float uB = (1.0f - static_cast<float>(i + 1) * wraps / 8.0f) * scale.x + uStart;
            const sf::Vector3f normal = Normalised(sf::Vector3f(a.x, 0.0f, a.y));
            const std::uint32_t base = VertexCount(mesh);
            AppendWorldVertex(mesh, {a.x, oy + h, a.y}, normal, {uA, vTop});
            AppendWorldVertex(mesh, {b.x, oy + h, b.y}, normal, {uB, vTop});
            AppendWorldVertex(mesh, {b.x, oy, b.y}, normal, {uB, vStart});
            AppendWorldVertex(mesh, {a.x, oy, a.y}, normal, {uA, vStart});
            mesh.AppendPart(base, base + 1, base + 2);
            mesh.AppendPart(base, base + 2, base + 3);
        }
    }
    AppendOutlineCaps(tile, part, outline, mesh);
}
