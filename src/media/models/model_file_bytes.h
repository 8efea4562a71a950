#pragma once
// The bytes of a model file, from the data pack while it is in use, else from disk.
#include <cstdint>
#include <string>
#include <vector>

// False when the pack lacks the file or holds it empty, or when the disk file does not open.
bool ReadModelFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
