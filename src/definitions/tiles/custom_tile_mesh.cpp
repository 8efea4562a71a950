/*
 * Builds the drawable mesh of a custom tile from its parts. Each visible part is checked, built in
 * a mesh of its own, given back faces if it is double-sided, and then appended to the tile's mesh
 * at its offset. A part that fails the check is logged and left out, and the others are still
 * drawn.
 */
#include <cstddef>
#include <string>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/custom_tile.h"
#include "definitions/tiles/flipped_faces.h"
#include "definitions/tiles/tile_shape_meshes.h"
#include "media/mesh/mesh.h"

namespace {

// Points a kind reads by position; with fewer there is nothing sensible to draw.
std::size_t PointsNeeded(std::int32_t kind)
{
    // Circles are judged by their segments instead, and polygons and planes pass here with any
    // number of points.
    switch (kind) {
        case kTileWall:
            return 2;
        case kTileSlope:
            return 4;
        case kTileCornerSlope:
            return 3;
        default:
            return 0;
    }
}

// Why a part cannot be built as read, for the log; empty when it can.
std::string PartProblem(const CustomTilePart& part)
{
    // Must run before AppendPart, since the builders of these kinds read their points by position.
    const std::size_t needed = PointsNeeded(part.kind);
    if (part.points.size() < needed)
        return "needs " + std::to_string(needed) + " points, has " + std::to_string(part.points.size());
    if (part.kind == kTileCircle && CircleSegments(part) < 1)
        return "a circle needs at least 1 segment";
    return {};
}

void AppendPart(CustomTile& tile, const CustomTilePart& part, bool circlesAsPrisms, Mesh& mesh)
{
    switch (part.kind) {
        case kTileCircle:
            if (circlesAsPrisms)
                AppendCircleAsPrism(tile, part, mesh);
            else
                AppendCircle(tile, part, mesh);
            break;
        case kTilePolygon:
            AppendPrism(tile, part, mesh);
            break;
        case kTilePlane:
            AppendPlane(tile, part, mesh);
            break;
        case kTileWall:
            AppendWall(part, mesh);
            break;
        case kTileSlope:
            AppendSlope(tile, part, mesh);
            break;
        case kTileCornerSlope:
            AppendCornerSlope(tile, part, mesh);
            break;
        // An unknown kind adds nothing, so the tile gets an empty piece.
        default:
            break;
    }
}

}  // namespace

// Builds once: while a mesh exists, later changes to the parts or to the shadow setting have no
// effect. Reset the mesh to have it built again.
void CustomTile::BuildMesh()
{
    if (mesh)
        return;
    // Set before the parts are looked at, so a tile with nothing to draw still gets an empty mesh
    // and is not checked and logged again on the next call.
    mesh = std::make_unique<Mesh>();
    const bool circlesAsPrisms = gSettings && gSettings->staticshadows;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const CustomTilePart& part = parts[i];
        if (!part.visible)
            continue;
        const std::string problem = PartProblem(part);
        if (!problem.empty()) {
            // Shapes are counted from 1 in the log, and invisible ones count too: parts[2] is
            // shape 3.
            Log("Custom tile \"" + EscapedForLog(name) + "\", shape " + std::to_string(i + 1) + ": " + problem
                + "; not drawn\n");
            continue;
        }
        if (part.kind == kTileCircle && part.segments > static_cast<float>(kMaxCircleSegments))
            Log("Custom tile \"" + EscapedForLog(name) + "\", shape " + std::to_string(i + 1) + ": circle drawn with "
                + std::to_string(kMaxCircleSegments) + " segments\n");
        // A separate mesh keeps the flipping to this part alone. The offset is applied afterwards
        // with z negated: {10, 5, 20} moves a part other than a wall by x 10, y 0, z -20.
        Mesh work;
        AppendPart(*this, part, circlesAsPrisms, work);
        if (part.doubleSided)
            AppendFlippedFaces(work);
        // Walls stand where their points say: their offset only lifts them. Level files rely on it.
        if (part.kind == kTileWall)
            mesh->AppendMesh(0.0f, 0.0f, 0.0f, work);
        else
            mesh->AppendMesh(part.offset[0], 0.0f, -part.offset[2], work);
    }
}
