/*
 * Wraps dlopen and dlsym so that a failed load or lookup leaves one readable sentence in the
 * caller's `problem`.
 */
#include "platform/loading/run_time_libraries.h"

#include <dlfcn.h>

void* OpenLocalLibrary(const std::string& file, const char* kind, std::string& problem)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears the failure it reports, so it is read once, straight after dlopen, and
        // kept for the null test below.
        const char* why = dlerror();
        problem = std::string("The ") + kind + " library \"" + file + "\" could not be loaded ("
                  + (why ? why : "no reason given") + ")";
    }
    return handle;
}

bool OpenLocalLibraries(std::initializer_list<LocalLibrary> libraries, const char* kind, std::string& problem)
{
    for (const LocalLibrary& library : libraries) {
        library.handle = OpenLocalLibrary(library.file, kind, problem);
        if (!library.handle)
            return false;
    }
    return true;
}

bool FindLibraryFunction(void* handle, void*& target, const char* name, const std::string& file, const char* kind,
                         std::string& problem)
{
    target = dlsym(handle, name);
    // The first missing name is kept when a loader goes on binding a whole table after a miss.
    if (!target && problem.empty())
        problem = std::string("The ") + kind + " library \"" + file + "\" has no function \"" + name + "\"";
    return target != nullptr;
}
