// Fuzzes the ".states" reader: the input up to its first zero byte is "States/Fuzz.states", the
// rest "States/Aux.states", so "load" lines can reach a second file and cycles can form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder("states");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    WriteScratchFile("Data/States/Fuzz.states", input.substr(0, split));
    WriteScratchFile("Data/States/Aux.states",
                     split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    ClearLog();  // the log would otherwise grow for the whole run

    EntityInfo info;
    info.name = "Fuzz";
    LoadStates(&info);
    return 0;
}
