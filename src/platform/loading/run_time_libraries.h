#pragma once
// Libraries loaded when first needed rather than linked into the program: what a program links is
// mapped, relocated and partly paged in before main, and stays for the whole run. A set of them
// is loaded once, by whichever thread first asks; every call then goes through a table of
// functions (`Api`) resolved on loading. `Files` names the files, so tests can load others.
#include <initializer_list>
#include <mutex>
#include <string>

// Opens a library local to its handle, so its symbols stay out of the lookups of every other
// library. Null, with `problem` naming the `kind` ("sound", "video") and the file, when it fails.
void* OpenLocalLibrary(const std::string& file, const char* kind, std::string& problem);
struct LocalLibrary {
    const std::string& file;
    void*& handle;
};
// Opens each library in turn; false at the first that fails.
bool OpenLocalLibraries(std::initializer_list<LocalLibrary> libraries, const char* kind, std::string& problem);
// Looks a function up; false, with `problem` set when it was empty, when the library lacks it.
bool FindLibraryFunction(void* handle, void*& target, const char* name, const std::string& file, const char* kind,
                         std::string& problem);

template <typename Function>
bool BindLibraryFunction(void* handle, Function& target, const char* name, const std::string& file, const char* kind,
                         std::string& problem)
{
    void* found = nullptr;
    const bool ok = FindLibraryFunction(handle, found, name, file, kind, problem);
    target = reinterpret_cast<Function>(found);
    return ok;
}

template <typename Api, typename Files>
class RunTimeLibraries {
public:
    // Opens every file of the set and fills the table; false, with the reason, when anything is missing.
    using Loader = bool (*)(const Files& files, Api& api, std::string& problem);

    explicit RunTimeLibraries(Loader loader) : loader_(loader) {}

    // Loads on the first call (later calls wait for it and return its result). What loaded stays
    // loaded until the process ends.
    bool Load()
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!tried_) {
            tried_ = true;
            Api api;
            loaded_ = loader_(files_, api, problem_);
            if (loaded_)
                api_ = api;
        }
        return loaded_;
    }
    bool Loaded()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return loaded_;
    }
    std::string Problem()
    {
        std::lock_guard<std::mutex> guard(lock_);
        return problem_;
    }
    // Only valid after Load returned true.
    const Api& Functions() const { return api_; }
    // The next Load loads these files instead.
    void UseFiles(const Files& files)
    {
        std::lock_guard<std::mutex> guard(lock_);
        files_ = files;
        tried_ = false;
        loaded_ = false;
        problem_.clear();
        api_ = Api{};
    }

private:
    Loader loader_;
    std::mutex lock_;
    Files files_;
    bool tried_ = false;
    bool loaded_ = false;
    std::string problem_;
    Api api_;
};
