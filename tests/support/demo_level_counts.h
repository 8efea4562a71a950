#pragma once
// What the demo data generator reports each demo level holds, in the generator's own words; every
// level spans the whole 64 x 64 grid.
#include <map>
#include <string>
#include <vector>

struct DemoLevelCounts {
    const char* file;
    int storeys, width, height;
    std::map<std::string, int> things;
};

inline const std::vector<DemoLevelCounts> kDemoLevelCounts = {
    {"Courtyard.map",
     3,
     64,
     64,
     {{"enemies", 4},
      {"decorations", 4},
      {"pickups", 8},
      {"doors", 2},
      {"lights", 5},
      {"cell triggers", 2},
      {"point triggers", 1},
      {"exits", 1},
      {"hurt cells", 9},
      {"custom tiles", 5},
      {"starts", 1}}},
    {"Cellars.map",
     2,
     64,
     64,
     {{"enemies", 4},
      {"decorations", 5},
      {"pickups", 7},
      {"doors", 6},
      {"lights", 8},
      {"cell triggers", 1},
      {"point triggers", 1},
      {"exits", 1},
      {"hurt cells", 6},
      {"custom tiles", 3},
      {"starts", 1}}},
};
