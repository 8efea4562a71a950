#pragma once
// The Steam client library, loaded at run time when present. Only the flat C entry points the
// engine calls are declared here; any the library lacks stay null and count as failed calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SteamFlatApi {
    // Returns 0 on success. The first argument lists the interface versions, each ended by a zero
    // byte, the list by an empty one.
    int (*init)(const char* interfaceVersions, void* errorMessage) = nullptr;
    void (*shutdown)() = nullptr;
    std::int32_t (*getUser)() = nullptr;
    void* (*findOrCreateUserInterface)(std::int32_t user, const char* version) = nullptr;
    void* (*contextInit)(void* contextData) = nullptr;

    bool (*getAchievement)(void* stats, const char* name, bool* achieved) = nullptr;
    bool (*setAchievement)(void* stats, const char* name) = nullptr;
    bool (*clearAchievement)(void* stats, const char* name) = nullptr;
    bool (*getStatFloat)(void* stats, const char* name, float* value) = nullptr;
    bool (*getStatInt32)(void* stats, const char* name, std::int32_t* value) = nullptr;
    bool (*setStatFloat)(void* stats, const char* name, float value) = nullptr;
    bool (*setStatInt32)(void* stats, const char* name, std::int32_t value) = nullptr;
    bool (*storeStats)(void* stats) = nullptr;
    void (*triggerScreenshot)(void* screenshots) = nullptr;
};

class SteamLibrary {
public:
    // The first candidate already loaded in the process, else the first that loads; null when none.
    static std::unique_ptr<SteamLibrary> Open(const std::vector<std::string>& candidates);
    // Where the game looks: its own folder, then the system's library path.
    static std::vector<std::string> DefaultCandidates();
    ~SteamLibrary();
    SteamLibrary(const SteamLibrary&) = delete;
    SteamLibrary& operator=(const SteamLibrary&) = delete;

    const SteamFlatApi& Api() const { return api_; }
    // The statistics and screenshot interfaces, looked up the way the library's own accessors do
    // (cached per context, found again when the library's context changes); null when unavailable.
    void* UserStats();
    void* Screenshots();

private:
    explicit SteamLibrary(void* handle);
    void* Accessor(void* (&context)[3], void (*init)(void**));

    void* handle_;
    SteamFlatApi api_;
    void* statsContext_[3] = {};
    void* screenshotsContext_[3] = {};
};
