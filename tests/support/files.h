#pragma once
// Files and folders for tests.
#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, made the working folder for the test's
// life (so "Startup.log", "Saves/" and "Data/" land there); removed afterwards.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Writes bytes to path (binary), making its parent folders.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// The contents of "Startup.log" in the working folder.
std::string LogText();
