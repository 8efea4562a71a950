// The file half of reading a level: the map file's bytes into the level's storeys and layers.
#pragma once

#include <string>

#include "world/map_file_bytes.h"

class Map;
struct MapInfo;

// The full data path of the level's map file.
std::string LevelMapFilePath(const MapInfo& level);

// Reads the file at path (a full data path) through the data-file interface with the asset
// store's texture lines and custom tiles, and replaces the map's storey count and five layer lists
// with what it holds. A missing, empty or refused file leaves the map as it was, writes one
// "Startup.log" line naming the file and why, and answers false.
bool ReadMapLayers(Map& map, const std::string& path, MapFileContents& contents);

// Whether ReadMapLayers would take the file, touching no map and writing no line of its own (a path
// that leaves the data folder still logs its "Refused" line): false with `problem` saying why
// ("is empty", ...), worded to follow the file's quoted path.
bool MapFileBuilds(const std::string& path, std::string& problem);
