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
#include <vector>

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

// A target whose set-up is slow (a level to build) defines this: it runs once, before the first
// input, so that its time does not count against that input's time limit.
extern "C" __attribute__((weak)) void FuzzTargetSetUp();

// libFuzzer opens the corpus folders and writes new inputs and crash files by the names on its
// command line, long after the first input moved the process into the scratch folder: relative
// names are made absolute here, before libFuzzer reads them, and crash files go to the folder the
// run started in unless a prefix is given. Then the target's own set-up, if it has one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
    const std::string pathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="};
    bool artifactPrefixGiven = false;
    args.emplace_back((*argv)[0]);
    for (int i = 1; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (!arg.empty() && arg[0] != '-') {
            arg = absolute(arg);
        } else {
            for (const std::string& flag : pathFlags) {
                if (arg.size() > flag.size() && arg.compare(0, flag.size(), flag) == 0)
                    arg = flag + absolute(arg.substr(flag.size()));
            }
            artifactPrefixGiven = artifactPrefixGiven || arg.rfind(pathFlags[0], 0) == 0;
        }
        args.push_back(arg);
    }
    if (!artifactPrefixGiven)
        args.push_back(pathFlags[0] + std::filesystem::current_path().string() + "/");
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    if (FuzzTargetSetUp)
        FuzzTargetSetUp();
    return 0;
}
