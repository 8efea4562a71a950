// The faces of solid wall blocks: only those a neighbour leaves visible.
#include <optional>

#include "world/map.h"
#include "world/storey_layers.h"

namespace {
bool InsideGrid(int32_t x, int32_t y)
{
    return x >= 0 && x < MapLayer::kSize && y >= 0 && y < MapLayer::kSize;
}

// Thing values whose pieces leave part of their cell open decide the face toward them: covered
// (true) or open (false); for other values the cell's tile kind decides.
std::optional<bool> ThingCoversFace(int32_t thing, int32_t direction)
{
    switch (thing) {
        // Diagonal walls are solid on their two closed sides only.
        case 38:
            return direction == 3 || direction == 5;
        case 39:
            return direction == 2 || direction == 5;
        case 40:
            return direction == 3 || direction == 4;
        case 41:
            return direction == 2 || direction == 4;
        // A step block stands on the face below it and leaves its sides open.
        case 52:
        case 53:
        case 54:
            return direction == 0;
        case 58:
        case 59:
        case 13:
        case 35:
        case 36:
        case 37:
            return false;
        default:
            return std::nullopt;
    }
}

enum class TextureShape { Square, Wide, Tall };

TextureShape ShapeOf(const sf::Texture* texture)
{
    if (!texture)
        return TextureShape::Square;
    const sf::Vector2u size = texture->getSize();
    if (size.x > size.y)
        return TextureShape::Wide;
    return size.x < size.y ? TextureShape::Tall : TextureShape::Square;
}
}  // namespace

bool Map::IsFaceExposed(int32_t x, int32_t y, int32_t storey, int32_t direction) const
{
    // Beyond the grid, above the last storey or below the first there is nothing to hide a face.
    if (!StoreyHasLayers(*this, storey) || !InsideGrid(x, y))
        return true;
    const auto s = static_cast<std::size_t>(storey);
    if (customTileLayers[s].Get(x, y) != 0)
        return true;
    if (const std::optional<bool> covered = ThingCoversFace(thingLayers[s].Get(x, y), direction))
        return !*covered;
    return CellTileKind(*this, storey, x, y) != 2;
}

void Map::AddWallBlock(int32_t x, int32_t y, int32_t storey, Mesh& definition)
{
    constexpr int32_t kLast = MapLayer::kSize - 1;
    if (storey == storeyCount - 1 || IsFaceExposed(x, y, storey + 1, 0))
        AddWallFace(x, y, storey, {0.0f, 32.0f, 0.0f}, definition, 0);
    if (storey > 0 && IsFaceExposed(x, y, storey - 1, 1))
        AddWallFace(x, y, storey, {0.0f, -32.0f, 0.0f}, definition, 1);
    if (x == 0 || IsFaceExposed(x - 1, y, storey, 2))
        AddWallFace(x, y, storey, {}, definition, 2);
    if (x == kLast || IsFaceExposed(x + 1, y, storey, 3))
        AddWallFace(x, y, storey, {}, definition, 3);
    if (y == 0 || IsFaceExposed(x, y - 1, storey, 4))
        AddWallFace(x, y, storey, {}, definition, 4);
    if (y == kLast || IsFaceExposed(x, y + 1, storey, 5))
        AddWallFace(x, y, storey, {}, definition, 5);
}

void Map::AddWallFace(int32_t x, int32_t y, int32_t storey, sf::Vector3f offset, const Mesh& definition, int32_t face)
{
    if (!StoreyHasLayers(*this, storey) || face < 0 || face > 5)
        return;
    // A wide texture is a 4 x 3 cross of the block's six faces; a tall one has the sides in its
    // upper half and top and bottom in its lower half.
    const TextureShape shape = ShapeOf(definition.texture);
    const auto& sides = shape == TextureShape::Wide   ? atlasSideWallMeshes
                        : shape == TextureShape::Tall ? halfSideWallMeshes
                                                      : sideWallMeshes;
    const Mesh* prototype = nullptr;
    if (face == 0)
        prototype = shape == TextureShape::Wide   ? atlasFloorPlateMesh.get()
                    : shape == TextureShape::Tall ? halfFloorPlateMesh.get()
                                                  : floorPlateMesh.get();
    else if (face == 1)
        prototype = shape == TextureShape::Wide   ? atlasCeilingPlateMesh.get()
                    : shape == TextureShape::Tall ? halfCeilingPlateMesh.get()
                                                  : ceilingPlateMesh.get();
    else
        prototype = sides[static_cast<std::size_t>(face - 2)].get();
    const sf::Vector3f position(64.0f * static_cast<float>(x) + 32.0f + offset.x,
                                64.0f * static_cast<float>(storey) + 32.0f + offset.y,
                                64.0f * static_cast<float>(y) + 32.0f + offset.z);
    AddMeshToChunk(x, y, *prototype, position, definition.texture);
}
