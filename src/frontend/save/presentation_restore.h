#pragma once
// What scripts changed outside the level's objects, taken into a saved game and put back after
// the load rebuilt the level: heads-up pictures and texts, the level's sun and ambient light, the
// weapon definitions' numbers, the scripts' own variables, the lighting shader with its uniforms,
// the weapons carried between levels and the sounds the level's objects play.
class GameResources;
class Map;
class ScriptEngine;
struct SavedPresentation;

// Tables are written in name order, so that the same game gives the same file.
SavedPresentation CapturePresentation(const Map& map, const GameResources& store, const ScriptEngine& engine);

// After the level's objects are restored (the sounds go to them by id). An entry the game cannot
// take (a weapon or carried weapon beyond its count, a sound slot the object lacks, a shader
// texture that does not load, a name that would leave the data folder) is left out with one line
// in "Startup.log".
void RestorePresentation(const SavedPresentation& presentation, Map& map, GameResources& store, ScriptEngine& engine);
