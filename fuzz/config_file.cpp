// Fuzzes "Config.ini": the input is the file; it is read into the settings, written back and
// read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/config/config_file.h"
#include "core/settings/settings.h"
#include "quiet_log.h"
#include "scratch_folder.h"

namespace {

DisplayFacts Display()
{
    DisplayFacts facts;
    facts.fullscreenModes = {sf::VideoMode(1920, 1080), sf::VideoMode(1280, 720)};
    facts.desktop = sf::VideoMode(1920, 1080);
    return facts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        EnterScratchFolder("config");
        SendLogToDevNull();
        QueryDisplayFacts = &Display;
        return true;
    }();
    (void)ready;
    if (size > (1u << 16))
        return 0;
    WriteScratchFile("Config.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings first("Config.ini");
    SaveSettings(first, "Written.ini");
    const Settings second("Written.ini");
    return 0;
}
