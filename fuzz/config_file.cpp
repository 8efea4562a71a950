// Fuzzes "Config.ini": the input is the file; it is read into the settings, written back and
// read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/config_file.h"
#include "core/settings/settings.h"
#include "quiet_log.h"

namespace {

DisplayFacts Display()
{
    DisplayFacts facts;
    facts.fullscreenModes = {sf::VideoMode(1920, 1080), sf::VideoMode(1280, 720)};
    facts.desktop = sf::VideoMode(1920, 1080);
    return facts;
}

bool EnterScratchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("storey-fuzz-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    SendLogToDevNull();
    QueryDisplayFacts = &Display;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = EnterScratchFolder();
    (void)ready;
    if (size > (1u << 16))
        return 0;
    std::ofstream("Config.ini", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Settings first("Config.ini");
    SaveSettings(first, "Written.ini");
    const Settings second("Written.ini");
    return 0;
}
