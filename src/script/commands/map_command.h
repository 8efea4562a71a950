#pragma once
// The script command "map": moves play between the visual-novel state and the level (start the
// level after its scene, go to a level or the next one, return from a scene) and ends the script
// run that issued it, unless that run is detached (no running script, or a loop script).
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// Status 2 when the running script's run ended ("goto", "next"; "start", "return" and "quickreturn"
// from a map script), else 1; always 1 for a detached run.
int32_t CmdMap(ScriptEngine& engine, std::vector<std::string>& arguments);

// The second word of "map": "1" hands the scene's music to the level, "3" keeps the scene's sounds
// playing, "2" does both; anything else neither.
struct MapMusicChoice {
    bool handOver = false;
    bool keepSounds = false;
};
MapMusicChoice ReadMapMusicChoice(const std::string& word);

// The music step of "map" for the running level: hands the scene's music to the world or brings
// back the level's own. True when the level's music was loaded anew (a returning world then seeks
// it to the frame kept for it).
bool HandOverMapMusic(bool handOver);
