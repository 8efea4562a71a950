/*
 * Makes, owns and deletes the collision shapes. Each new shape goes into the owning table of its
 * kind and into a registry whose index is its id; the grid cells hold only those ids, which
 * FindShape turns back into pointers. The factories that take a position also file the shape,
 * whereas the others leave placing and filing to the caller. Clear drops tables, registry and cell
 * lists together, as an id means nothing without its registry.
 */
#include "world/collision/collision_world.h"

#include <initializer_list>

#include "world/collision/cell_coordinates.h"

namespace {
constexpr float kTileHeight = 64.0f;
constexpr float kHalfCell = 32.0f;
}  // namespace

using namespace Collision;

CollisionWorld::CollisionWorld()
{
    Clear();
}

CollisionWorld::~CollisionWorld() = default;

template <typename Shape, typename... Args>
Shape* CollisionWorld::Make(ShapeTable& table, Args... args)
{
    // The next free index; entries are nulled but not removed until Clear, so an id is not given
    // out twice in between.
    auto id = static_cast<uint32_t>(registry_.size());
    auto owned = std::make_unique<Shape>(*this, id, args...);
    Shape* shape = owned.get();
    table.emplace(shape, std::move(owned));
    registry_.push_back(shape);
    return shape;
}

CollisionCircle* CollisionWorld::AddCircle(float radius, float height)
{
    return Make<CollisionCircle>(circles, radius, height);
}

CollisionPolygon* CollisionWorld::AddPolygon(float height)
{
    return Make<CollisionPolygon>(polygons, height);
}

CollisionSlope* CollisionWorld::AddSlope(float height)
{
    return Make<CollisionSlope>(slopes, height);
}

CollisionCornerSlope* CollisionWorld::AddCornerSlope(float height)
{
    return Make<CollisionCornerSlope>(cornerSlopes, height);
}

CollisionRectangle* CollisionWorld::AddRectangle(float x, float y, float z, float width, float depth, float height,
                                                 int32_t group)
{
    CollisionRectangle* rectangle = Make<CollisionRectangle>(rectangles, width, depth, height);
    // Placed before filing, since the cells are worked out from the position.
    rectangle->SetPosition(x, y, z, true);
    AddToGrid(rectangle, group);
    return rectangle;
}

CollisionPolygon* CollisionWorld::AddBox(float x, float y, float z, float width, float depth, float height,
                                         int32_t group, float offsetX, float offsetZ)
{
    CollisionPolygon* box = Make<CollisionPolygon>(polygons, height);
    float halfWidth = width / 2.0f;
    float halfDepth = depth / 2.0f;
    box->vertices = {
        {-halfWidth, -halfDepth}, {halfWidth, -halfDepth}, {halfWidth, halfDepth}, {-halfWidth, halfDepth}};
    // Rebuilt while the corners still lie about the origin; only then are they moved into the
    // world.
    box->Rebuild();
    // Set directly, so that only the loop below moves the corners. With x 100, width 64 and
    // offsetX 32 the outline runs from 100 to 164 while the position stays at 100.
    box->position = {x, y, z};
    for (PolygonVertex& point : box->vertices) {
        point.x += x + offsetX;
        point.z += z + offsetZ;
    }
    AddToGrid(box, group);
    return box;
}

CollisionPolygon* CollisionWorld::AddTilePolygon(float x, float y, float z, int32_t code)
{
    CollisionPolygon* wedge = Make<CollisionPolygon>(polygons, kTileHeight);
    // Right angle at the low x, low z corner, which a code without a case below keeps.
    wedge->vertices = {{-kHalfCell, -kHalfCell}, {kHalfCell, -kHalfCell}, {-kHalfCell, kHalfCell}};
    wedge->Rebuild();
    wedge->SetPosition(x, y, z, true);
    switch (code) {
        case 38:
            wedge->Rotate(-90.0f, 0.0f, 0.0f, 0.0f);
            break;
        case 39:
            wedge->Rotate(90.0f, 0.0f, 0.0f, 0.0f);
            break;
        case 40:
            wedge->Rotate(180.0f, 0.0f, 0.0f, 0.0f);
            break;
        default:
            break;
    }
    AddToGrid(wedge, kGroupMapGeometry);
    return wedge;
}

CollisionWorld::ShapeTable* CollisionWorld::TableOf(int32_t type)
{
    switch (type) {
        case kTypeCircle:
            return &circles;
        case kTypePolygon:
            return &polygons;
        case kTypeRectangle:
            return &rectangles;
        case kTypeSlope:
            return &slopes;
        case kTypeCornerSlope:
            return &cornerSlopes;
        default:
            return nullptr;
    }
}

std::unique_ptr<CollisionShape> CollisionWorld::Release(CollisionShape* shape)
{
    // The table of the shape's type first; a shape whose type was changed is still found in its own.
    ShapeTable* first = TableOf(shape->type);
    // An unknown type gives a null first entry, which is skipped; the other tables are still
    // searched by the shape's address.
    for (ShapeTable* table : {first, &circles, &polygons, &rectangles, &slopes, &cornerSlopes}) {
        if (!table)
            continue;
        auto found = table->find(shape);
        if (found == table->end())
            continue;
        // Moved out before the erase, which would otherwise delete the shape while its id is still
        // needed. The caller now owns it, and dropping the result deletes it.
        std::unique_ptr<CollisionShape> owned = std::move(found->second);
        table->erase(found);
        if (shape->Id() < registry_.size() && registry_[shape->Id()] == shape)
            registry_[shape->Id()] = nullptr;
        return owned;
    }
    return nullptr;
}

CollisionShape* CollisionWorld::FindShape(uint32_t id) const
{
    return id < registry_.size() ? registry_[id] : nullptr;
}

const CollisionCell& CollisionWorld::Cell(int32_t column, int32_t row) const
{
    static const CollisionCell kEmpty;
    if (cells_.empty())
        return kEmpty;
    // Row by row: column 3 of row 2 is entry 131. Neither index is checked here.
    return cells_[static_cast<size_t>(row) * kGridCells + static_cast<size_t>(column)];
}

void CollisionWorld::Clear()
{
    // Deletes the shapes, so pointers to them held elsewhere dangle from here on. The step height
    // is kept.
    for (ShapeTable* table : {&circles, &polygons, &rectangles, &slopes, &cornerSlopes})
        table->clear();
    groundShape = nullptr;
    registry_.clear();
    // The lists keep their storage: the next level files about as many shapes in the same cells,
    // and growing thousands of lists again in steps costs a tall level more than its shapes.
    for (CollisionCell& cell : cells_) {
        // Must go along with the registry: ids restart at 0, and an old one left here would name a
        // new shape.
        for (CollisionCellList& list : cell.lists)
            list.Empty();
    }
    // Comes last, so the ground shape takes id 0 in the fresh registry.
    MakeGroundShape();
}

void CollisionWorld::MakeGroundShape()
{
    groundShape = AddCircle(0.0f, 0.0f);
    groundShape->enabled = false;
}
