// The file half of reading a level: the map file's bytes into the level's storeys and layers.
#pragma once

#include <string>

#include "world/map_file_bytes.h"

class Map;

// Reads the file at path (a full data path) through the data-file interface with the asset
// store's texture lines and custom tiles, and replaces the map's storey count and five layer lists
// with what it holds. A missing, empty or refused file leaves the map as it was, writes one
// "Startup.log" line naming the file and why, and answers false.
bool ReadMapLayers(Map& map, const std::string& path, MapFileContents& contents);
