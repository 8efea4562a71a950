#pragma once
// What a level remembers of an object it lost, by its place: a killed enemy, a broken or deleted
// object, a taken pickup. Only the running level keeps these records, and nothing reads them back;
// a saved game does not hold them (it holds the objects still there, see Map::destroyedObjects).
#include <array>
#include <cstdint>

struct LevelObjectRecord {
    int32_t x = 0;  // the object's position, truncated
    int32_t y = 0;
    int32_t z = 0;
    int32_t code = 0;                // the object's mapCode
    std::array<int32_t, 3> extra{};  // three words that nothing fills: 0
};

// An object the map file places, by its number in the builder's order and its definition.
struct MapPlacement {
    int32_t placement = 0;
    int32_t definition = 0;
};
