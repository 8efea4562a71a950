#pragma once
// A private working folder for fuzz targets that hand the readers real files: made once per
// process, on tmpfs when there is one (the input is written again for every run), with the game
// data read from its "Data/" folder on disk; removed when the process ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/pack/data_pack.h"

inline void EnterScratchFolder(const std::string& tag)
{
    static std::filesystem::path scratch;
    if (!scratch.empty())
        return;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    scratch = base / ("storey-fuzz-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "Data" / "States");
    std::filesystem::current_path(scratch);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    DataFolder = "Data/";
    UsePack = false;
}

inline void WriteScratchFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
