#pragma once
// The shape builders behind CustomTile::BuildMesh. Each adds one part, not yet moved by its
// offset, to a working mesh; BuildMesh checks first that the part has what its kind reads
// (points, segments) and sets the part where it belongs.
#include <cstdint>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "definitions/records/custom_tile.h"

class Mesh;

// More sides than anyone models; a bigger count from a file would only exhaust memory.
inline constexpr std::int32_t kMaxCircleSegments = 1024;

// Segments of a circle as built: truncated, at most kMaxCircleSegments; 0 when under 1.
std::int32_t CircleSegments(const CustomTilePart& part);

void AppendCircle(CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
// The circle as a closed outline with prism sides, so the shadow builder can treat it like one.
void AppendCircleAsPrism(CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
void AppendPrism(CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
void AppendPlane(CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
// Top face (when lower than a storey or capped) and bottom face (when raised or capped) of an
// outline; an outline under three points has no area and adds nothing.
void AppendOutlineCaps(const CustomTile& tile, const CustomTilePart& part, const std::vector<sf::Vector2f>& outline,
                       Mesh& mesh);
void AppendWall(const CustomTilePart& part, Mesh& mesh);
void AppendSlope(const CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
void AppendCornerSlope(const CustomTile& tile, const CustomTilePart& part, Mesh& mesh);
