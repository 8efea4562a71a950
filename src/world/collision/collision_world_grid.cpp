// Filing shapes in the grid, moving them, and the two queries over their cells.
#include <algorithm>
#include <cstdio>

#include "world/collision/cell_coordinates.h"
#include "world/collision/collision_world.h"

using namespace Collision;

namespace {
void SayUnknownType()
{
    std::fputs("Unknown shape type!\n", stdout);
}

bool InGrid(int32_t column, int32_t row)
{
    return static_cast<uint32_t>(column) < static_cast<uint32_t>(kGridCells)
           && static_cast<uint32_t>(row) < static_cast<uint32_t>(kGridCells);
}
}  // namespace

CellRange CollisionWorld::FilingRange(CollisionShape& shape)
{
    // Filed one cell beyond its extent, a shape is found by a query that looks only at a mover's own cells.
    // Only the low end is raised and the high end lowered: a range wholly outside stays outside.
    CellRange own = shape.GetCellRange(kGridCells, kGridCells, kCellSize);
    return {std::max(own.firstX - 1, 0), std::max(own.firstZ - 1, 0), std::min(own.lastX + 1, kGridCells - 1),
            std::min(own.lastZ + 1, kGridCells - 1)};
}

void CollisionWorld::AddToGrid(CollisionShape* shape, int32_t group)
{
    shape->group = group;
    // The grid takes 0.8 MB: the world that start-up makes holds no level until one is played.
    if (cells_.empty())
        cells_.resize(static_cast<size_t>(kGridCells) * kGridCells);
    CellRange range = FilingRange(*shape);
    int32_t list = CellListOf(shape->type);
    for (int32_t column = range.firstX; column <= range.lastX; ++column) {
        for (int32_t row = range.firstZ; row <= range.lastZ; ++row) {
            if (!InGrid(column, row))
                continue;
            bool filed = false;
            if (list < 0)
                SayUnknownType();
            else
                filed = cells_[static_cast<size_t>(row) * kGridCells + column].lists[list].Insert(shape->Id());
            if (!filed)
                std::fputs("Failed to add shape to collision grid!\n", stdout);
        }
    }
}

void CollisionWorld::RemoveFromCell(int32_t column, int32_t row, uint32_t id, int32_t type)
{
    if (!InGrid(column, row))
        return;
    int32_t list = CellListOf(type);
    if (list < 0) {
        SayUnknownType();
        return;
    }
    if (!cells_.empty())
        cells_[static_cast<size_t>(row) * kGridCells + column].lists[list].Remove(id);
}

void CollisionWorld::RemoveFromGrid(CollisionShape* shape, bool destroy)
{
    CellRange range = FilingRange(*shape);
    for (int32_t column = range.firstX; column <= range.lastX; ++column) {
        for (int32_t row = range.firstZ; row <= range.lastZ; ++row)
            RemoveFromCell(column, row, shape->Id(), shape->type);
    }
    if (!destroy)
        return;
    if (CellListOf(shape->type) < 0)
        SayUnknownType();
    // A shape the world does not own is left to its owner.
    bool wasGround = shape == groundShape;
    Release(shape);
    // Ray casts report the ground shape for ground hits and misses, so there always is one.
    if (wasGround)
        MakeGroundShape();
}

void CollisionWorld::SetShapePosition(CollisionShape* shape, float x, float y, float z, bool regrid, bool absolute)
{
    if (regrid)
        RemoveFromGrid(shape, false);
    shape->SetPosition(x, y, z, absolute);
    if (regrid)
        AddToGrid(shape, shape->group);
}

void CollisionWorld::GatherCandidates(const CellRange& range)
{
    for (CollisionCellList& list : candidates_)
        list.Empty();
    for (int32_t column = range.firstX; column <= range.lastX; ++column) {
        for (int32_t row = range.firstZ; row <= range.lastZ; ++row) {
            if (!InGrid(column, row))
                continue;
            const CollisionCell& cell = Cell(column, row);
            for (int32_t kind = 0; kind < kShapeKinds; ++kind) {
                for (uint32_t id : cell.lists[kind])
                    candidates_[kind].Insert(id);
            }
        }
    }
}

void CollisionWorld::ResolveShape(CollisionShape* mover, bool regrid)
{
    if (regrid)
        RemoveFromGrid(mover, false);
    GatherCandidates(mover->GetCellRange(kGridCells, kGridCells, kCellSize));
    for (const CollisionCellList& list : candidates_) {
        for (uint32_t id : list) {
            CollisionShape* candidate = FindShape(id);
            if (candidate && candidate->enabled && candidate->group != kGroupEnemyBarrier)
                candidate->Push(mover);
        }
    }
    if (regrid)
        AddToGrid(mover, mover->group);
}

std::vector<CollisionShape*> CollisionWorld::CollectCircles()
{
    collected_.clear();
    for (const CollisionCell& cell : cells_)
        collected_.insert(collected_.end(), cell.lists[0].begin(), cell.lists[0].end());
    std::sort(collected_.begin(), collected_.end());
    collected_.erase(std::unique(collected_.begin(), collected_.end()), collected_.end());
    std::vector<CollisionShape*> result;
    for (uint32_t id : collected_) {
        CollisionShape* shape = FindShape(id);
        if (shape && shape->enabled)
            result.push_back(shape);
    }
    return result;
}
