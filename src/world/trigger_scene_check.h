#pragma once
// A trigger whose entry in "Maps.dat" names no scene the game has does nothing when the player
// steps on it or uses it; the level build names each such entry, so the game maker need not walk
// to every trigger to find out.
class Map;

// One line per trigger entry the level's map places and nothing answers: no script of that name
// and, for a cell trigger, no voice either. Needs the level's definition and the script engine.
void ReportTriggersWithoutScene(const Map& map);
