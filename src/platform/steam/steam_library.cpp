/*
 * Opens the Steam client library with dlopen, resolves its flat C functions into a table and
 * obtains interface pointers through the library's own context lookup. A request runs from
 * UserStats or Screenshots through Accessor into contextInit, which may call back one of the Init
 * functions; that one finds the interface and stores it in the slot it was given. The callback
 * carries no object, so gAsking names the asking one during the call, and lookups must not
 * overlap.
 */
#include "platform/steam/steam_library.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

constexpr const char* kLibraryName = "libsteam_api.so";
constexpr const char* kUserStatsVersion = "STEAMUSERSTATS_INTERFACE_VERSION013";
constexpr const char* kScreenshotsVersion = "STEAMSCREENSHOTS_INTERFACE_VERSION003";

// The library calls these back from its context lookup; they reach the library being asked.
SteamLibrary* gAsking = nullptr;

void* FindInterface(const char* version)
{
    // Accessor sets gAsking before the library can reach this function, so it is not null here.
    const SteamFlatApi& api = gAsking->Api();
    if (!api.getUser || !api.findOrCreateUserInterface)
        return nullptr;
    return api.findOrCreateUserInterface(api.getUser(), version);
}

void InitUserStats(void** slot)
{
    *slot = FindInterface(kUserStatsVersion);
}
void InitScreenshots(void** slot)
{
    *slot = FindInterface(kScreenshotsVersion);
}

template <typename Function>
void Bind(void* handle, Function& target, const char* name)
{
    // A missing name gives null and leaves the other entries unaffected, so an entry has to be
    // tested before it is called.
    target = reinterpret_cast<Function>(dlsym(handle, name));
}

}  // namespace

SteamLibrary::SteamLibrary(void* handle) : handle_(handle)
{
    Bind(handle, api_.init, "SteamInternal_SteamAPI_Init");
    Bind(handle, api_.shutdown, "SteamAPI_Shutdown");
    Bind(handle, api_.getUser, "SteamAPI_GetHSteamUser");
    Bind(handle, api_.findOrCreateUserInterface, "SteamInternal_FindOrCreateUserInterface");
    Bind(handle, api_.contextInit, "SteamInternal_ContextInit");
    Bind(handle, api_.getAchievement, "SteamAPI_ISteamUserStats_GetAchievement");
    Bind(handle, api_.setAchievement, "SteamAPI_ISteamUserStats_SetAchievement");
    Bind(handle, api_.clearAchievement, "SteamAPI_ISteamUserStats_ClearAchievement");
    Bind(handle, api_.getStatFloat, "SteamAPI_ISteamUserStats_GetStatFloat");
    Bind(handle, api_.getStatInt32, "SteamAPI_ISteamUserStats_GetStatInt32");
    Bind(handle, api_.setStatFloat, "SteamAPI_ISteamUserStats_SetStatFloat");
    Bind(handle, api_.setStatInt32, "SteamAPI_ISteamUserStats_SetStatInt32");
    Bind(handle, api_.storeStats, "SteamAPI_ISteamUserStats_StoreStats");
    Bind(handle, api_.triggerScreenshot, "SteamAPI_ISteamScreenshots_TriggerScreenshot");
}

SteamLibrary::~SteamLibrary()
{
    dlclose(handle_);
}

std::unique_ptr<SteamLibrary> SteamLibrary::Open(const std::vector<std::string>& candidates)
{
    for (const std::string& path : candidates) {
        // RTLD_NOLOAD succeeds just for a library already in the process, yet still adds a
        // reference, which the destructor's dlclose gives back. All candidates are tried this way
        // first, so a copy loaded under the second name wins over loading the first.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
            return std::unique_ptr<SteamLibrary>(new SteamLibrary(handle));
        }
    }
    for (const std::string& path : candidates) {
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return std::unique_ptr<SteamLibrary>(new SteamLibrary(handle));
        }
    }
    return nullptr;
}

std::vector<std::string> SteamLibrary::DefaultCandidates()
{
    std::vector<std::string> candidates;
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the bare name alone is left, which dlopen looks up on the
    // system's library path.
    if (!error)
        candidates.push_back((executable.parent_path() / kLibraryName).string());
    candidates.push_back(kLibraryName);
    return candidates;
}

void* SteamLibrary::Accessor(void* (&context)[3], void (*init)(void**))
{
    if (!api_.contextInit)
        return nullptr;
    // The first element carries the callback; the other two persist in the member array between
    // calls, so they must not be reset here.
    context[0] = reinterpret_cast<void*>(init);
    gAsking = this;
    void** slot = static_cast<void**>(api_.contextInit(context));
    gAsking = nullptr;
    // contextInit returns the address of the slot, not the interface itself, and the slot may hold
    // null.
    return slot ? *slot : nullptr;
}

void* SteamLibrary::UserStats()
{
    return Accessor(statsContext_, InitUserStats);
}
void* SteamLibrary::Screenshots()
{
    return Accessor(screenshotsContext_, InitScreenshots);
}
