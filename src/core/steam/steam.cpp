/*
 * Opens the Steam client library, holds it behind one static pointer and forwards achievement,
 * statistic and screenshot calls to its function table. SteamInitFrom sets the two flags, and the
 * other operations test both before they touch the pointer, which is null until a load succeeds.
 * Achievement and statistic calls go through CallStats, which turns a missing entry point, a
 * missing interface and a refusal into the same false. A change is compared with the current state
 * first, written only when it differs, and then stored.
 */
#include "core/steam/steam.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "core/text/log.h"
#include "platform/steam/steam_library.h"

bool SteamLoaded = false;
bool SteamInitialised = false;

namespace {

constexpr std::size_t kMaxNameLength = 128;
constexpr char kAdvice[] =
    ", as steam isn't loaded! Make sure steam_api.dll and steam_appid.txt are in your game's folder!\n";
// The interfaces the engine asks for, as the library's initialisation expects them listed.
constexpr char kInterfaceVersions[] =
    "SteamUser023\0STEAMUSERSTATS_INTERFACE_VERSION013\0STEAMSCREENSHOTS_INTERFACE_VERSION003\0SteamUtils010\0";

std::unique_ptr<SteamLibrary>& Library()
{
    // Empty until SteamInitFrom fills it and again after SteamUnload, so Ready or the flags must
    // be tested before it is dereferenced.
    static std::unique_ptr<SteamLibrary> library;
    return library;
}

// Both flags set; otherwise logs "Failed to <what>, as steam isn't loaded! ...".
bool Ready(std::string_view what)
{
    if (SteamLoaded && SteamInitialised)
        return true;
    Log("Failed to " + std::string(what) + kAdvice);
    return false;
}

bool NameFits(const std::string& name, std::string_view kind)
{
    // Counts bytes, not characters: 128 bytes pass and 129 are refused, so a non-ASCII name
    // reaches the limit with fewer letters.
    if (name.size() <= kMaxNameLength)
        return true;
    Log(std::string(kind) + " name '" + EscapedForLog(name) + "' is too long!\n");
    return false;
}

// Params come from the function pointer and Args from the call, so arguments convert to the
// library's own parameter types. The caller must have passed Ready, because the library pointer is
// used unchecked.
template <typename... Params, typename... Args>
bool CallStats(bool (*function)(void*, Params...), Args... args)
{
    void* stats = Library()->UserStats();
    return function && stats && function(stats, args...);
}

bool StoreStats()
{
    return CallStats(Library()->Api().storeStats);
}

// The integer a float statistic falls back to: rounded down, kept inside the 32-bit range.
std::int32_t WholeStatValue(float value)
{
    // NaN needs its own case: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Rounds towards negative infinity, so 2.7 gives 2 and -2.5 gives -3. A double holds every
    // 32-bit integer exactly, which keeps the limit comparisons exact.
    const double down = std::floor(static_cast<double>(value));
    if (down <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    // Casting a value outside the range is undefined, so 3e9 becomes 2147483647 here.
    if (down >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(down);
}

}  // namespace

void SteamInit()
{
    SteamInitFrom(SteamLibrary::DefaultCandidates());
}

void SteamInitFrom(const std::vector<std::string>& libraryPaths)
{
    // A repeated call after success returns silently; after a failure it tries again.
    if (SteamInitialised)
        return;
    Log("Initialising steam interface...\n");
    // A library that opened but failed to initialise is kept, so a retry reuses it and does not
    // look at libraryPaths.
    if (!Library())
        Library() = SteamLibrary::Open(libraryPaths);
    SteamLoaded = Library() != nullptr;
    if (!SteamLoaded) {
        Log("steam_api.dll not loaded!\n");
        return;
    }
    const auto init = Library()->Api().init;
    // Zero from the entry point means success; a missing entry point counts as failure.
    SteamInitialised = init && init(kInterfaceVersions, nullptr) == 0;
    Log(SteamInitialised ? "Steam successfully initialised!\n" : "Steam failed to initialise!\n");
}

void SteamShutdown()
{
    if (!SteamLoaded || !SteamInitialised) {
        Log("Steam isn't loaded!\n");
        return;
    }
    if (Library()->Api().shutdown)
        Library()->Api().shutdown();
    Log("SteamAPI_Shutdown success!\n");
}

void SteamUnload()
{
    // The flags fall together with the pointer, so later operations stop at their flag test
    // instead of dereferencing null.
    Library().reset();
    SteamLoaded = false;
    SteamInitialised = false;
}

bool CheckAchievement(const std::string& name)
{
    if (!Ready("check achievement") || !NameFits(name, "Achievement"))
        return false;
    bool unlocked = false;
    if (!CallStats(Library()->Api().getAchievement, name.c_str(), &unlocked)) {
        Log("Failed to check achievement '" + EscapedForLog(name) + "'\n");
        return false;
    }
    return unlocked;
}

namespace {
// Sets or clears an achievement that is not so already, and stores the change.
void ChangeAchievement(const std::string& name, bool unlock)
{
    const char* verb = unlock ? "unlock" : "lock";
    // CheckAchievement makes the same tests, but making them here first lets the log name the
    // refused action, lock or unlock, and writes one line.
    if (!Ready(std::string(verb) + " achievement") || !NameFits(name, "Achievement"))
        return;
    if (CheckAchievement(name) == unlock)
        return;
    const auto change = unlock ? Library()->Api().setAchievement : Library()->Api().clearAchievement;
    if (!CallStats(change, name.c_str())) {
        Log("Failed to " + std::string(verb) + " achievement '" + EscapedForLog(name) + "'\n");
        return;
    }
    if (!StoreStats())
        Log("Failed to store achievement unlock status for '" + EscapedForLog(name) + "'\n");
}
}  // namespace

void UnlockAchievement(const std::string& name)
{
    ChangeAchievement(name, true);
}

void LockAchievement(const std::string& name)
{
    ChangeAchievement(name, false);
}

float GetStat(const std::string& name)
{
    if (!Ready("get stat") || !NameFits(name, "Stat"))
        return 0.0f;
    float asFloat = 0.0f;
    // The float getter goes first and the integer one runs only if it fails. Integers beyond 2^24
    // may be rounded when returned as float.
    if (CallStats(Library()->Api().getStatFloat, name.c_str(), &asFloat))
        return asFloat;
    std::int32_t asInteger = 0;
    if (CallStats(Library()->Api().getStatInt32, name.c_str(), &asInteger))
        return static_cast<float>(asInteger);
    Log("Failed to get stat '" + EscapedForLog(name) + "'\n");
    return 0.0f;
}

void SetStat(const std::string& name, float value)
{
    if (!Ready("set stat") || !NameFits(name, "Stat"))
        return;
    if (GetStat(name) == value)
        return;
    // The integer setter is tried only after the float setter fails, with the value floored and
    // clamped by WholeStatValue.
    if (!CallStats(Library()->Api().setStatFloat, name.c_str(), value)
        && !CallStats(Library()->Api().setStatInt32, name.c_str(), WholeStatValue(value))) {
        Log("Failed to set stat '" + EscapedForLog(name) + "'\n");
        return;
    }
    if (!StoreStats())
        Log("Failed to store stat '" + EscapedForLog(name) + "'\n");
}

void TriggerSteamScreenshot()
{
    if (!SteamLoaded || !SteamInitialised)
        return;
    void* screenshots = Library()->Screenshots();
    if (Library()->Api().triggerScreenshot && screenshots)
        Library()->Api().triggerScreenshot(screenshots);
}
