/*
 * Finds loaded modules whose path looks like a GL driver's and reopens them with a flag that keeps
 * them in memory.
 */
#include "support/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsDriverModule(const char* path)
{
    return std::strstr(path, "_dri.so") != nullptr || std::strstr(path, "libgallium") != nullptr
           || std::strstr(path, "libLLVM") != nullptr;
}

}  // namespace

void PinLoadedGLDriver()
{
    // Paths are copied during the walk and opened after it, so the loader is not entered again
    // from its own callback.
    std::vector<std::string> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name != nullptr && IsDriverModule(info->dlpi_name))
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            // Zero continues the walk; any other value would end it.
            return 0;
        },
        &modules);
    for (const std::string& module : modules)
        dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
