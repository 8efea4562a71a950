/*
 * Loads a whole model file into memory, choosing pack or disk by UsePack alone, with no fallback
 * between them.
 */
#include "media/models/model_file_bytes.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/pack/data_pack.h"

bool ReadModelFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // A failed read thus leaves the list empty. An empty disk file still returns true.
    bytes.clear();
    if (UsePack) {
        PackBuffer packed;
        gDataPack.ReadFile(packed, path);
        if (!packed.HasData()) return false;
        bytes.resize(static_cast<std::size_t>(packed.size));
        std::memcpy(bytes.data(), packed.data.get(), bytes.size());
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}
