#include "world/map_ray_cast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "definitions/store/game_resources.h"
#include "world/map.h"
#include "world/tile_kind.h"

namespace {

using Point = sf::Vector3<double>;

constexpr double kSampleSpacing = 16.0;
constexpr double kCellSize = 64.0;
constexpr double kGridSpan = 64.0 * 64.0;
constexpr int32_t kSolidWall = 2;
constexpr float kNearDoorSquared = 2048.0f;  // about 45.25 units
// Past this many samples a line is taken to meet nothing more (about 7e19 units).
constexpr int64_t kMostSamples = int64_t{1} << 62;
// Skipped-to samples land this many before the estimated deciding one, so that rounding in the
// estimate never jumps past it; the last few are sampled one by one.
constexpr double kLandingMargin = 2.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsDoorCode(int32_t code)
{
    return code == 13 || code == 35 || code == 36 || code == 37;
}

int32_t LayerValue(const std::vector<MapLayer>& layers, int32_t storey, int32_t column, int32_t row)
{
    return static_cast<std::size_t>(storey) < layers.size() ? layers[storey].Get(column, row) : 0;
}

int32_t CellIndex(double cell)
{
    return static_cast<int32_t>(
        std::clamp(cell, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()}));
}

sf::Vector3f ToFloat(const Point& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

float DistanceSquared(const sf::Vector3f& a, const sf::Vector3f& b)
{
    const sf::Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

struct SampledLine {
    Point from;
    Point step;
    double length;

    Point Sample(int64_t k) const { return from + step * static_cast<double>(k); }
};

// Narrows [first, last] to the samples k whose coordinate from + k x step lies in [low, high).
void KeepSamplesWithin(double from, double step, double low, double high, double& first, double& last)
{
    if (step == 0.0) {
        if (from < low || from >= high)
            last = -kInfinity;
        return;
    }
    const double a = (low - from) / step;
    const double b = (high - from) / step;
    first = std::max(first, std::min(a, b));
    last = std::min(last, std::max(a, b));
}

// The next sample to look at after sample k, which lies outside the part of the level that has
// cells (the 64 x 64 grid below the top layer). Samples out there are passed over unless the storey
// range or the floor decides them, so rather than walking them one by one (a line to something
// 1e9 units away has tens of millions) this jumps to just before the first one that is decided or
// that comes back into the cells. kMostSamples when neither happens.
int64_t NextSampleFromOutside(const SampledLine& line, int64_t k, double topY, double cellsTopY)
{
    double next = kInfinity;
    // Going up, the top of the storeys decides; going down, the floor (y 0). Sample k was undecided.
    if (line.step.y > 0.0)
        next = (topY - line.from.y) / line.step.y;
    else if (line.step.y < 0.0)
        next = -line.from.y / line.step.y;

    double first = -kInfinity;
    double last = kInfinity;
    KeepSamplesWithin(line.from.x, line.step.x, 0.0, kGridSpan, first, last);
    KeepSamplesWithin(line.from.z, line.step.z, 0.0, kGridSpan, first, last);
    KeepSamplesWithin(line.from.y, line.step.y, -kInfinity, cellsTopY, first, last);
    const double soonest = static_cast<double>(k + 1);
    if (first <= last + kLandingMargin && last + kLandingMargin >= soonest)
        next = std::min(next, std::max(first, soonest));

    const double landing = std::floor(next - kLandingMargin - std::abs(next) * 1e-12);
    if (!(landing < static_cast<double>(kMostSamples)))
        return kMostSamples;
    return landing > soonest ? static_cast<int64_t>(landing) : k + 1;
}

}  // namespace

SightLevel SightLevelOf(const Map& map)
{
    return {map.storeyCount, map.tileLayers, map.thingLayers};
}

SightTiles SightTilesOf(const GameResources& resources)
{
    return {resources.tileKinds, resources.tileTextures.size(), resources.tileSeeThrough};
}

MapRayHit MapRayCast(const SightLevel& level, const SightTiles& tiles, const sf::Vector3f& from, const sf::Vector3f& to,
                     bool seeThroughAlpha)
{
    MapRayHit result;
    const Point start(from.x, from.y, from.z);
    const Point d = Point(to.x, to.y, to.z) - start;
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 0.0) || !std::isfinite(length))
        return result;
    const SampledLine line{start, d / length * kSampleSpacing, length};
    const double topY = static_cast<double>(level.storeyCount) * kCellSize;
    const double cellsTopY = static_cast<double>(level.tileLayers.size()) * kCellSize;

    // Samples are counted, never summed: a float sum of 16s stops growing at 2^28.
    int64_t k = 0;
    while (k < kMostSamples && kSampleSpacing * static_cast<double>(k) < line.length) {
        const Point p = line.Sample(k);
        const double storey = std::floor(p.y / kCellSize);
        const double column = std::floor(p.x / kCellSize);
        const double row = std::floor(p.z / kCellSize);
        const Point previous = p - line.step;

        // Above the top storey the line is free; below storey 0 and on the floor it is blocked.
        const bool aboveTop = storey > level.storeyCount - 1.0;
        if (aboveTop || storey < 0.0 || p.y <= 0.0) {
            result.point = ToFloat(previous);
            if (!aboveTop && storey >= 0.0)
                result.point.y = 0.0f;  // the floor
            result.cellX = CellIndex(column);
            result.cellZ = CellIndex(row);
            result.hit = !aboveTop;
            return result;
        }
        const bool inCells = column >= 0.0 && column < 64.0 && row >= 0.0 && row < 64.0 && p.y < cellsTopY;
        if (!inCells) {
            k = NextSampleFromOutside(line, k, topY, cellsTopY);
            continue;
        }
        ++k;

        const auto s = static_cast<int32_t>(storey);
        const auto cx = static_cast<int32_t>(column);
        const auto cz = static_cast<int32_t>(row);
        const int32_t tileValue = LayerValue(level.tileLayers, s, cx, cz);
        if (tileValue <= 0)
            continue;
        const int32_t tile = tileValue - 1;
        const int32_t kind = GetTileKind(tiles.kinds, tiles.textureCount, tile);
        const int32_t code = LayerValue(level.thingLayers, s, cx, cz);
        if (seeThroughAlpha && static_cast<std::size_t>(tile) < tiles.seeThrough.size() && tiles.seeThrough[tile])
            continue;
        if (kind != kSolidWall)
            continue;
        // A cell holding a thing does not block sight; a door cell does, away from both ends.
        if (code > 0 && !IsDoorCode(code))
            continue;
        result.point = ToFloat(previous);
        if (IsDoorCode(code)) {
            result.door = true;
            if (DistanceSquared(from, result.point) < kNearDoorSquared
                || DistanceSquared(to, result.point) < kNearDoorSquared)
                continue;
        } else {
            result.door = false;
        }
        result.hit = true;
        result.cellX = cx;
        result.cellZ = cz;
        result.point.y = static_cast<float>(s) * 64.0f;
        return result;
    }
    return result;
}

MapRayHit MapRayCastByValue(const SightLevel& level, const SightTiles& tiles, sf::Vector3f from, sf::Vector3f to,
                            bool seeThroughAlpha)
{
    return MapRayCast(level, tiles, from, to, seeThroughAlpha);
}
