#pragma once
// The entity script that build mode writes: "Scripts/" + the level's map name without its last
// four characters + "Ent.script" under the data folder, a procedure "LoadEntities" of one
// "entity spawnatpos" line per placed object, in placing order.
#include <SFML/System/Vector3.hpp>

#include <optional>
#include <string>
#include <vector>

// What the script keeps of one placed object. The position is an entity's (z negated); rotation
// and scale are the drawn mesh's (y is the yaw and the height).
struct PlacedObjectRecord {
    std::string name;
    sf::Vector3f position;
    sf::Vector3f rotation;
    sf::Vector3f scale{1.0f, 1.0f, 1.0f};
};

// "procedure LoadEntities\n", then per object "entity spawnatpos " + name and the numbers x, grid z,
// height, rotation x, z, y and scale x, z, y, each after a space, the line ending in " \n"; last
// "end" without a line end. Numbers in the stream's default form: six significant digits.
std::string EntityScriptText(const std::vector<PlacedObjectRecord>& objects);

// The script's path for a map file name, or nothing when the name cannot name a file inside
// "Scripts/": its stem is empty (four characters or fewer), starts at a root or climbs with "..".
std::optional<std::string> EntityScriptPath(const std::string& mapFileName);

// Writes the script on disk (also while the game reads a pack), replacing an older one only once
// the new one is whole. A refused name or a failed write logs
// "Failed to save entities to \"" + path + "\"\n" and leaves any older file as it was.
bool SaveEntityScript(const std::string& mapFileName, const std::vector<PlacedObjectRecord>& objects);
