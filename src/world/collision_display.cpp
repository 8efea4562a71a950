/*
 * Draws the collision solids of a level with fixed-function OpenGL, over a picture that is already
 * there. The entry function sets the state for flat colour, builds two shared meshes if they are
 * missing, draws the collision shapes first and then reuses the same cylinder and cube for cells
 * and use zones before it sets the state back. Colour is the current glColor4f, so each call of it
 * holds for the draws up to the next one, and moving a loop changes its colour. Shape ids come
 * from the grid's cells, are looked up in the world and sorted into one set per colour.
 */
#include "world/collision_display.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "media/lights/lit_sprite.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "world/collider_box.h"
#include "world/collision/collision_world.h"

namespace {

// Both stay null until the first display is drawn. Scale and position are overwritten for each
// use, so nothing may count on the values an earlier draw left behind.
struct DisplayMeshes {
    std::unique_ptr<Mesh> cylinder;
    std::unique_ptr<Mesh> cube;
};

// Made on first use and kept for the rest of the run, like the gathering lists below.
DisplayMeshes& Meshes()
{
    static DisplayMeshes meshes;
    return meshes;
}

// The unit open cylinder of the generator, closed with a cap at each end so that a shape seen
// from above shows as a filled disc.
std::unique_ptr<Mesh> MakeCappedCylinder()
{
    std::unique_ptr<Mesh> mesh = GenerateCylinderMesh(1.0f, 1.0f);
    // Read before the centres are appended: n is then the index of the top centre and n + 1 that
    // of the bottom one. With n = 8 the rings are 0 to 3 and 4 to 7, the bottom fan is (9,1,0),
    // (9,2,1), (9,3,2) and the top fan (4,5,8), (5,6,8), (6,7,8). The fans wind in opposite ways
    // because the caps face opposite ways.
    const auto n = static_cast<uint32_t>(mesh->positions.size());  // bottom ring, then top ring
    mesh->AppendPosition(0.0f, 1.0f, 0.0f);
    mesh->AppendNormal(0.0f, 1.0f, 0.0f);
    mesh->AppendTexCoord(0.5f, 0.5f);
    mesh->AppendPosition(0.0f, 0.0f, 0.0f);
    mesh->AppendNormal(0.0f, -1.0f, 0.0f);
    mesh->AppendTexCoord(0.5f, 0.5f);
    for (uint32_t i = 0; i + 2 <= n / 2; ++i)
        mesh->AppendPart(n + 1, i + 1, i);
    // The ring's last vertex repeats its first, so the fan ends one short of it.
    for (uint32_t i = n / 2; i + 1 < n; ++i)
        mesh->AppendPart(i, i + 1, n);
    return mesh;
}

// Every shape of one kind filed anywhere in the grid, each once.
void GatherFiled(CollisionWorld& world, int32_t type, std::vector<uint32_t>& ids)
{
    ids.clear();
    const int32_t list = Collision::CellListOf(type);
    for (int32_t row = 0; row < 64; ++row) {
        for (int32_t column = 0; column < 64; ++column) {
            const Collision::CollisionCellList& cell = world.Cell(column, row).lists[list];
            ids.insert(ids.end(), cell.begin(), cell.end());
        }
    }
    // A shape that reaches over several cells is filed in each of them. std::unique drops only
    // neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The pointers are borrowed from the world and owned by it, so they are good only for the draw
// that gathered them.
struct ColouredSets {
    std::vector<const Collision::CollisionPolygon*> magenta;
    std::vector<const Collision::CollisionPolygon*> green;
    std::vector<const Collision::CollisionPolygon*> brown;

    void Clear()
    {
        magenta.clear();
        green.clear();
        brown.clear();
    }
};

// Only outlines of four points are boxes the display can draw; a rectangle's always has four.
void SortByGroup(CollisionWorld& world, const std::vector<uint32_t>& ids, ColouredSets& sets)
{
    for (uint32_t id : ids) {
        const Collision::CollisionShape* shape = world.FindShape(id);
        if (shape == nullptr || !shape->enabled
            || (shape->type != Collision::kTypePolygon && shape->type != Collision::kTypeRectangle))
            continue;
        // The cast is not checked at run time, so it relies on the type test above; rectangles are
        // read through the polygon type as well.
        const auto* polygon = static_cast<const Collision::CollisionPolygon*>(shape);
        if (polygon->vertices.size() != 4)
            continue;
        if (shape->group == Collision::kGroupEnemyBarrier)
            sets.green.push_back(polygon);
        else if (shape->group == Collision::kGroupSpecialGeometry)
            sets.brown.push_back(polygon);
        else if (shape->group != Collision::kGroupMapGeometry)
            sets.magenta.push_back(polygon);
    }
}

// Each polygon must have at least four vertices, which SortByGroup sees to. The corners share the
// polygon's base y, and the height goes along separately.
void DrawBoxes(const std::vector<const Collision::CollisionPolygon*>& set)
{
    for (const Collision::CollisionPolygon* polygon : set) {
        std::array<sf::Vector3f, 4> corners;
        for (std::size_t i = 0; i < 4; ++i)
            corners[i] = {polygon->vertices[i].x, polygon->position.y, polygon->vertices[i].z};
        DrawColliderBox(corners, polygon->height);
    }
}

void DrawShapes(CollisionWorld& world, Mesh& cylinder, bool lines)
{
    for (Collision::CollisionShape* shape : world.CollectCircles()) {
        const auto* circle = static_cast<const Collision::CollisionCircle*>(shape);
        // The capped mesh runs from y 0 to 1, so a height of 56 puts the top cap at -56 from the
        // position. The circles take the colour that was current when this function was entered.
        cylinder.scale = {circle->radius, -circle->height, circle->radius};
        cylinder.position = {circle->position.x, circle->position.y, -circle->position.z};
        DrawEntitySprite(cylinder, lines);
    }

    static std::vector<uint32_t> ids;
    static ColouredSets sets;
    // SortByGroup only appends and runs twice into the same sets, so they are emptied once here.
    // This also drops the pointers of the previous draw, which the static sets still hold.
    sets.Clear();
    GatherFiled(world, Collision::kTypePolygon, ids);
    SortByGroup(world, ids, sets);
    GatherFiled(world, Collision::kTypeRectangle, ids);
    SortByGroup(world, ids, sets);

    glColor4f(1.0f, 0.0f, 1.0f, 0.5f);
    DrawBoxes(sets.magenta);
    glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
    DrawBoxes(sets.green);
    glColor4f(0.6f, 0.3f, 0.1f, 0.5f);
    DrawBoxes(sets.brown);
}

// Column 3, row 2 gives x = 224 and z = -160: the middle of the 64-unit cell, with z negated as
// for the circles above.
sf::Vector3f CellCentre(int32_t column, float y, int32_t row)
{
    return {static_cast<float>(column * 64 + 32), y, -static_cast<float>(row * 64 + 32)};
}

}  // namespace

void DrawCollisionDisplay(const CollisionDisplayScene& scene)
{
    // The solids are see-through, so they must not write depth, or a near one would hide those
    // drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    // While this array is on, its values take the place of glColor4f.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1.0f, 0.0f, 1.0f, 0.5f);

    DisplayMeshes& meshes = Meshes();
    if (!meshes.cylinder)
        meshes.cylinder = MakeCappedCylinder();
    if (!meshes.cube)
        meshes.cube = GenerateCubeFromFaces(1.0f);
    meshes.cube->lit = false;
    meshes.cylinder->texture = nullptr;
    meshes.cube->texture = nullptr;

    DrawShapes(scene.world, *meshes.cylinder, scene.spriteLines);

    Mesh& cube = *meshes.cube;
    // Set once for both loops below, which change only the position.
    cube.scale = {-64.0f, 64.0f, 64.0f};
    glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
    for (const HurtCell& cell : scene.hurtCells) {
        cube.position = CellCentre(cell.column, static_cast<float>(cell.height) + 16.0f, cell.row);
        DrawEntitySprite(cube, scene.spriteLines);
    }
    glColor4f(0.0f, 0.8f, 1.0f, 0.5f);
    for (const MapTrigger& trigger : scene.cellTriggers) {
        // The trigger's y counts steps of 64 units, so 1 gives a centre at 96, while a hurting
        // cell's height is already in units.
        cube.position = CellCentre(trigger.x, static_cast<float>(trigger.y * 64 + 32), trigger.z);
        DrawEntitySprite(cube, scene.spriteLines);
    }
    Mesh& cylinder = *meshes.cylinder;
    for (const UseZone& zone : scene.useZones) {
        cylinder.scale = {zone.radius, -zone.height, zone.radius};
        cylinder.position = zone.position;
        DrawEntitySprite(cylinder, scene.spriteLines);
    }

    // Back to white, or the last colour could tint whatever is drawn next.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    if (scene.vertexLit)
        glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}
