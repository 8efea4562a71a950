#pragma once
// A running level's projectiles, doors and lights taken into a saved game, and put back into the
// level that the load rebuilt from its map file: shots made anew and linked to their shooters by
// id, doors matched by their order in the level, lights replaced whole.
class Map;
struct SavedWorldObjects;

SavedWorldObjects CaptureWorldObjects(const Map& map);

// Runs after the level's enemies and decorations are restored, whose ids the shots name. An entry
// the level cannot take (a door beyond its doors, a weapon or enemy kind it does not have) is
// left out with one line in "Startup.log".
void RestoreWorldObjects(const SavedWorldObjects& objects, Map& map);
