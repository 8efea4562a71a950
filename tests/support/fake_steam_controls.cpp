/*
 * Opens a library with dlopen and steers it through functions looked up by name. Calls, Forget and
 * SetAchievement all go through Symbol and call the result directly, so they need Opened() to be
 * true.
 */
#include "support/fake_steam_controls.h"

#include <dlfcn.h>

#include "core/steam/steam.h"

FakeSteamControls::FakeSteamControls(const std::string& libraryPath)
{
    SteamUnload();
    handle_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Read at once, because a later loader call would replace the message.
        error_ = dlerror();
        return;
    }
    Forget();
}

FakeSteamControls::~FakeSteamControls()
{
    SteamUnload();
    if (handle_)
        dlclose(handle_);
}

void* FakeSteamControls::Symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

std::string FakeSteamControls::Calls() const
{
    return Control<const char* (*)()>("FakeSteam_Calls")();
}

void FakeSteamControls::Forget() const
{
    Control<void (*)()>("FakeSteam_Reset")();
}

void FakeSteamControls::SetAchievement(const char* name, bool unlocked) const
{
    Control<void (*)(const char*, bool)>("FakeSteam_SetAchievementState")(name, unlocked);
}
