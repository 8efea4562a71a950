#pragma once
// Achievements, statistics and screenshots through the Steam client library when it is present.
// Without it every operation logs one line to "Startup.log" and returns false or 0, and the game
// runs the same. Main thread only.
#include <string>
#include <vector>

extern bool SteamLoaded;       // the client library is in the process
extern bool SteamInitialised;  // and its initialisation succeeded

void SteamInit();
// The same, looking for the library only at the given paths.
void SteamInitFrom(const std::vector<std::string>& libraryPaths);
void SteamShutdown();
// Forgets the library and both flags, so that SteamInit runs again (tests).
void SteamUnload();

// Names are at most 128 characters; longer ones are refused with a log line.
bool CheckAchievement(const std::string& name);
void UnlockAchievement(const std::string& name);
void LockAchievement(const std::string& name);
// Statistics are floats or 32-bit integers in the library; both read as float here.
float GetStat(const std::string& name);
void SetStat(const std::string& name, float value);
// For the script command, which tests the flags and logs its own message first.
void TriggerSteamScreenshot();
