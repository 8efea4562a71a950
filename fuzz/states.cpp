// Fuzzes the ".states" reader: the input up to its first zero byte is "States/Fuzz.states", the
// rest "States/Aux.states", so "load" lines can reach a second file and cycles can form.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"

namespace {

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool EnterScratchFolder()
{
    // tmpfs when there is one: the input is written as files for every run.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const auto folder = base / ("storey-fuzz-states-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Data" / "States");
    std::filesystem::current_path(folder);
    static const std::filesystem::path scratch = folder;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    DataFolder = "Data/";
    UsePack = false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = EnterScratchFolder();
    (void)ready;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    WriteFile("Data/States/Fuzz.states", input.substr(0, split));
    WriteFile("Data/States/Aux.states", split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    ClearLog(); // the log would otherwise grow for the whole run

    EntityInfo info;
    info.name = "Fuzz";
    LoadStates(&info);
    return 0;
}
