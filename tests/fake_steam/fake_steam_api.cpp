// A stand-in "libsteam_api.so" for tests: the flat entry points the engine binds, recording each
// call, with a few controls (prefixed FakeSteam_) through which tests set up its answers.
#include <cstdint>
#include <map>
#include <string>

namespace {

// A stat has one type, fixed when a test sets it up: `integer` picks the value that counts, and
// calls for the other type fail.
struct Stat {
    bool integer = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

// Everything a test can change or read back, kept in one object so that a single assignment resets
// it.
struct FakeState {
    std::string calls;
    int initResult = 0;
    bool refuseFloatSets = false;
    bool failStore = false;
    // Starts at 1, so a caller's zeroed counter slot differs from it and the first lookup fills
    // the interface.
    std::uintptr_t contextCounter = 1;
    std::map<std::string, bool> achievements;
    std::map<std::string, Stat> stats;
};

// Built on first use, so it is ready however early the library is called.
FakeState& State()
{
    static FakeState state;
    return state;
}

int gUserStats;  // the addresses stand for the two interfaces
int gScreenshots;

void Record(const std::string& call)
{
    State().calls += call + "\n";
}

// A wrong pointer adds its own log line after the line of the call that received it.
bool IsStats(void* self)
{
    if (self == &gUserStats)
        return true;
    Record("wrong interface");
    return false;
}

}  // namespace

extern "C" {

// Controls.
void FakeSteam_Reset()
{
    // The context counter returns to 1 as well, so slots filled at count 1 still match and are not
    // filled again.
    State() = FakeState{};
}
const char* FakeSteam_Calls()
{
    // Points into the log itself: the next recorded call or a reset can invalidate it, so copy the
    // text to keep it.
    return State().calls.c_str();
}
void FakeSteam_SetInitResult(int result)
{
    State().initResult = result;
}
void FakeSteam_SetAchievementState(const char* name, bool unlocked)
{
    // Naming an achievement here also makes it known, even when locked; the entry points refuse
    // names that were never set up.
    State().achievements[name] = unlocked;
}
void FakeSteam_SetIntStat(const char* name, std::int32_t value)
{
    State().stats[name] = Stat{true, value, 0.0f};
}
void FakeSteam_SetFloatStat(const char* name, float value)
{
    State().stats[name] = Stat{false, 0, value};
}
void FakeSteam_RefuseFloatSets(bool refuse)
{
    State().refuseFloatSets = refuse;
}
void FakeSteam_FailStore(bool fail)
{
    State().failStore = fail;
}
// A new client context: interface pointers cached by callers must be looked up again.
void FakeSteam_NewContext()
{
    ++State().contextCounter;
}

// The library's entry points.
int SteamInternal_SteamAPI_Init(const char* versions, void*)
{
    std::string call = "Init";
    // The versions are zero-terminated strings one after another, ended by an empty one:
    // "A\0B\0\0" is logged as "Init A B", and null as "Init".
    for (const char* v = versions; v && *v; v += std::string(v).size() + 1)
        call += std::string(" ") + v;
    Record(call);
    return State().initResult;
}

void SteamAPI_Shutdown()
{
    Record("Shutdown");
}

std::int32_t SteamAPI_GetHSteamUser()
{
    return 7;
}

void* SteamInternal_FindOrCreateUserInterface(std::int32_t user, const char* version)
{
    Record("FindOrCreateUserInterface " + std::to_string(user) + " " + version);
    if (std::string(version) == "STEAMUSERSTATS_INTERFACE_VERSION013")
        return &gUserStats;
    if (std::string(version) == "STEAMSCREENSHOTS_INTERFACE_VERSION003")
        return &gScreenshots;
    return nullptr;
}

// Slots: the caller's init function, the context counter it was filled for, the interface.
void* SteamInternal_ContextInit(void* data)
{
    void** slots = static_cast<void**>(data);
    if (reinterpret_cast<std::uintptr_t>(slots[1]) != State().contextCounter) {
        // The counter is stored before the callback runs, so a nested call with the same slots
        // returns at once instead of recursing.
        slots[1] = reinterpret_cast<void*>(State().contextCounter);
        reinterpret_cast<void (*)(void**)>(slots[0])(&slots[2]);
    }
    // This is the address of the slot, not the interface: the caller reads the pointer through it.
    return &slots[2];
}

bool SteamAPI_ISteamUserStats_GetAchievement(void* self, const char* name, bool* achieved)
{
    Record(std::string("GetAchievement ") + name);
    const auto it = State().achievements.find(name);
    // The interface is checked first, so a wrong one is logged even for an unknown name. On
    // failure `achieved` keeps its value.
    if (!IsStats(self) || it == State().achievements.end())
        return false;
    *achieved = it->second;
    return true;
}

bool SteamAPI_ISteamUserStats_SetAchievement(void* self, const char* name)
{
    Record(std::string("SetAchievement ") + name);
    if (!IsStats(self) || !State().achievements.count(name))
        return false;
    State().achievements[name] = true;
    return true;
}

bool SteamAPI_ISteamUserStats_ClearAchievement(void* self, const char* name)
{
    Record(std::string("ClearAchievement ") + name);
    if (!IsStats(self) || !State().achievements.count(name))
        return false;
    State().achievements[name] = false;
    return true;
}

bool SteamAPI_ISteamUserStats_GetStatFloat(void* self, const char* name, float* value)
{
    Record(std::string("GetStatFloat ") + name);
    const auto it = State().stats.find(name);
    // An integer stat read as a float fails like an unknown one, and `value` is left alone.
    if (!IsStats(self) || it == State().stats.end() || it->second.integer)
        return false;
    *value = it->second.floatValue;
    return true;
}

bool SteamAPI_ISteamUserStats_GetStatInt32(void* self, const char* name, std::int32_t* value)
{
    Record(std::string("GetStatInt32 ") + name);
    const auto it = State().stats.find(name);
    if (!IsStats(self) || it == State().stats.end() || !it->second.integer)
        return false;
    *value = it->second.intValue;
    return true;
}

bool SteamAPI_ISteamUserStats_SetStatFloat(void* self, const char* name, float value)
{
    // The value is logged with six decimals, 1.5 as "1.500000", and before any refusal, so failed
    // sets show too.
    Record(std::string("SetStatFloat ") + name + " " + std::to_string(value));
    const auto it = State().stats.find(name);
    if (!IsStats(self) || it == State().stats.end() || it->second.integer || State().refuseFloatSets)
        return false;
    it->second.floatValue = value;
    return true;
}

bool SteamAPI_ISteamUserStats_SetStatInt32(void* self, const char* name, std::int32_t value)
{
    Record(std::string("SetStatInt32 ") + name + " " + std::to_string(value));
    const auto it = State().stats.find(name);
    if (!IsStats(self) || it == State().stats.end() || !it->second.integer)
        return false;
    it->second.intValue = value;
    return true;
}

bool SteamAPI_ISteamUserStats_StoreStats(void* self)
{
    Record("StoreStats");
    // Sets take effect at once, so storing changes no value and only reports success or the
    // failure a test asked for.
    return IsStats(self) && !State().failStore;
}

void SteamAPI_ISteamScreenshots_TriggerScreenshot(void* self)
{
    // Here a wrong interface replaces the call's line instead of following it.
    Record(self == &gScreenshots ? "TriggerScreenshot" : "wrong interface");
}

}  // extern "C"
