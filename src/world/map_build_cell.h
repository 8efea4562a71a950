// One cell of the level build and the steps that build it (the cell pass, map_build_cells.h).
#pragma once

#include <cstdint>
#include <string>

class Map;
class CollisionWorld;

struct BuildCell {
    Map& map;
    CollisionWorld& world;
    int32_t storey;
    int32_t x;  // column
    int32_t y;  // row
    // The five layer values.
    int32_t tile;
    int32_t object;
    int32_t param;
    int32_t customFlag;
    int32_t thing;
    // World units: the cell centre and the storey floor.
    float cx;
    float cz;
    float floorY;
    int32_t tileKind;  // 2 solid wall, 3 floor or ceiling plate
    int32_t& faults;   // cells of this build whose values could not be built, so far
};

// "Level build: <map file>, <text>" in "Startup.log", once in a run (LogOnce): a level built again
// (a restart, "map goto") names its faults only the first time. text says where and what.
void LogLevelBuildProblem(const Map& map, const std::string& text);

// One such line naming the storey, the cell and what was wrong with its value; the caller makes
// nothing. Only the first faults of a build are listed, so a damaged map cannot flood the log.
void LogCellFault(const BuildCell& cell, const std::string& what);

// The solid parts of the custom tile that the thing value names.
void BuildCustomTileParts(const BuildCell& cell);

enum class ThingOutcome {
    KeepTileCollision,  // the wall box or floor plate follows
    NoTileCollision,
    EndCell,  // a door whose tile texture did not load: nothing more of the cell
};

// The thing of the layer-5 value: walls, blocks, doors, exits, triggers, hurt cells.
ThingOutcome BuildThing(const BuildCell& cell);
// False when the tile's texture did not load: then no door is made.
bool BuildDoor(const BuildCell& cell);

// The object of the layer-2 value; placement counts the objects made so far.
void BuildObject(const BuildCell& cell, int32_t& placement);
void PlacePlayerStart(const BuildCell& cell);
