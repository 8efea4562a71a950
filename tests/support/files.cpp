/*
 * Gives a test a working folder of its own, and reads and writes whole files as raw bytes.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

ScopedWorkDir::ScopedWorkDir() : previous_(fs::current_path())
{
    std::random_device random;
    for (;;) {
        path_ = fs::temp_directory_path() / ("storey-test-" + std::to_string(random()));
        // False means the folder already exists, so another number is drawn; any other failure
        // throws.
        if (fs::create_directory(path_))
            break;
    }
    fs::current_path(path_);
}

ScopedWorkDir::~ScopedWorkDir()
{
    std::error_code ignored;
    // The process leaves the folder before it is removed. The error_code overloads keep the
    // destructor from throwing.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void WriteFileBytes(const fs::path& path, const std::string& bytes)
{
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LogText()
{
    return ReadFileBytes("Startup.log");
}
