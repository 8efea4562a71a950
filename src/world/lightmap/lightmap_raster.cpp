// The scan-line fill of a lightmap triangle in texel space, and its spread over threads.
#include <algorithm>
#include <cmath>

#include "core/runtime/idle_workers.h"
#include "media/mesh/mesh.h"
#include "world/collision/collision_math.h"
#include "world/lightmap/lightmapper.h"

namespace {

struct RasterVertex {
    sf::Vector2f texel;
    sf::Vector3f position;
};

struct Crossing {
    float x = 0.0f;
    sf::Vector3f position;
};

// Where row r crosses the edge from e to f. The fraction is clamped: on a half's first row, above
// the top vertex when that lies inside a texel row, it would reach outside the triangle and into
// other blocks. A level edge (every unlit triangle sits on one texel point) takes its start.
Crossing CrossingOf(const RasterVertex& e, const RasterVertex& f, float r)
{
    float t = 0.0f;
    if (r == e.texel.y)
        t = 0.0f;
    else if (r == f.texel.y)
        t = 1.0f;
    else if (f.texel.y != e.texel.y)
        t = std::clamp((r - e.texel.y) / (f.texel.y - e.texel.y), 0.0f, 1.0f);
    return {e.texel.x + (f.texel.x - e.texel.x) * t, e.position + (f.position - e.position) * t};
}

// Truncated toward zero like a plain conversion, but never past the given bounds (a conversion
// of a value an int cannot hold is undefined).
int32_t TruncatedWithin(float value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp(std::trunc(value), static_cast<float>(low), static_cast<float>(high)));
}

bool Finite(const sf::Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool PointsAtTheUnlitTexel(const Mesh& mesh, const MeshPart& triangle)
{
    for (std::uint32_t corner : triangle.corners) {
        const sf::Vector2f& c = mesh.texCoords[corner];
        if (c.x != kUnlitLightmapCoordinate || c.y != kUnlitLightmapCoordinate)
            return false;
    }
    return true;
}

bool CornersInside(const Mesh& mesh, const MeshPart& triangle)
{
    for (std::uint32_t corner : triangle.corners) {
        if (corner >= mesh.positions.size() || corner >= mesh.texCoords.size() || corner >= mesh.normals.size())
            return false;
    }
    return true;
}

}  // namespace

std::size_t Lightmapper::RasterizeTriangle(const Mesh& lightmapMesh, const MeshPart& triangle)
{
    const RasterCounts counts = Rasterize(lightmapMesh, triangle);
    stats_.texels += counts.texels;
    stats_.casts += counts.casts;
    return counts.texels;
}

Lightmapper::RasterCounts Lightmapper::Rasterize(const Mesh& mesh, const MeshPart& triangle)
{
    RasterCounts counts;
    if (!HasImage() || !CornersInside(mesh, triangle))
        return counts;
    const auto side = static_cast<float>(layout_.side);
    RasterVertex v[3];
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t corner = triangle.corners[k];
        v[k] = {mesh.texCoords[corner] * side, mesh.positions[corner]};
        if (!Finite(v[k].texel))
            return counts;
    }
    const sf::Vector3f normal = mesh.normals[triangle.corners[0]];
    std::stable_sort(v, v + 3, [](const RasterVertex& a, const RasterVertex& b) { return a.texel.y < b.texel.y; });
    const RasterVertex& top = v[0];
    const RasterVertex& middle = v[1];
    const RasterVertex& bottom = v[2];

    const int32_t last = layout_.side - 1;
    // Rows from the first one touched down to the last whose index is within the half; the
    // middle row belongs to both halves and is filled twice.
    auto fillHalf = [&](const RasterVertex& e1, const RasterVertex& f1, const RasterVertex& e2, const RasterVertex& f2,
                        float fromY, float toY) {
        const int32_t firstRow = TruncatedWithin(fromY, -1, layout_.side);
        const int32_t lastRow = TruncatedWithin(std::floor(toY), -1, last);
        for (int32_t r = std::max(firstRow, 0); r <= lastRow; ++r) {
            const auto row = static_cast<float>(r);
            Crossing a = CrossingOf(e1, f1, row);
            Crossing b = CrossingOf(e2, f2, row);
            int32_t left = TruncatedWithin(a.x, -1, layout_.side);
            int32_t right = TruncatedWithin(b.x, -1, layout_.side);
            if (right < left) {
                std::swap(a, b);
                std::swap(left, right);
            }
            for (int32_t x = std::max(left, 0); x <= std::min(right, last); ++x) {
                // One texel wide: the left crossing itself.
                const float f = right > left ? static_cast<float>(x - left) / static_cast<float>(right - left) : 0.0f;
                const sf::Vector3f position = a.position + (b.position - a.position) * f;
                image_.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(r),
                                TexelColour(position, normal, counts.casts));
                ++counts.texels;
            }
        }
    };
    fillHalf(top, middle, top, bottom, top.texel.y, middle.texel.y);
    fillHalf(middle, bottom, top, bottom, middle.texel.y, bottom.texel.y);
    return counts;
}

void Lightmapper::RasterizeChunk(const Mesh& lightmapMesh)
{
    // A lit triangle writes only inside its block, so lit triangles go side by side. Unlit ones
    // all write the last texel, the last of them winning: they go after, in order, on this thread.
    std::vector<const MeshPart*> lit;
    std::vector<const MeshPart*> unlit;
    for (const MeshPart& triangle : lightmapMesh.parts) {
        if (!CornersInside(lightmapMesh, triangle))
            continue;
        (PointsAtTheUnlitTexel(lightmapMesh, triangle) ? unlit : lit).push_back(&triangle);
    }
    const std::size_t work = lit.size() * static_cast<std::size_t>(layout_.size) * layout_.size * lights_.size();
    const bool threaded = lit.size() > 1 && work >= parallelWork_;
    if (threaded) {
        LetIdleWorkersSleepAtOnce();
        threaded_ = true;
    }
    std::size_t texels = 0;
    std::size_t casts = 0;
    const auto count = static_cast<int64_t>(lit.size());
    // Dynamic: triangles differ in size, and a thread the machine holds back leaves its share.
#pragma omp parallel for schedule(dynamic) reduction(+ : texels, casts) if (threaded)
    for (int64_t k = 0; k < count; ++k) {
        const RasterCounts counts = Rasterize(lightmapMesh, *lit[static_cast<std::size_t>(k)]);
        texels += counts.texels;
        casts += counts.casts;
    }
    stats_.texels += texels;
    stats_.casts += casts;
    for (const MeshPart* triangle : unlit)
        RasterizeTriangle(lightmapMesh, *triangle);
}
