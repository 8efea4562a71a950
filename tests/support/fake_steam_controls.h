#pragma once
// The controls of the stand-in Steam client library (tests/fake_steam), opened beside the engine's
// own binding of it: a test sets the library's answers and reads the calls it got. The engine's
// binding is dropped (SteamUnload) before the library opens and when the controls close.
#include <string>

class FakeSteamControls {
public:
    // Opens the library at the path and forgets what it recorded before.
    explicit FakeSteamControls(const std::string& libraryPath);
    ~FakeSteamControls();
    FakeSteamControls(const FakeSteamControls&) = delete;
    FakeSteamControls& operator=(const FakeSteamControls&) = delete;

    // False, with the loader's reason, when the library did not open.
    bool Opened() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The control of that name ("FakeSteam_" and a word), null when it has none.
    template <typename Function>
    Function Control(const char* name) const
    {
        return reinterpret_cast<Function>(Symbol(name));
    }
    // Every call recorded since the last Forget, one a line.
    std::string Calls() const;
    void Forget() const;
    void SetAchievement(const char* name, bool unlocked) const;

private:
    void* Symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string error_;
};
