#pragma once
// One file an import asked for, held in memory: Assimp reads it like a file, nothing is written.
#include <assimp/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ImportFileStream {
public:
    explicit ImportFileStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* buffer, size_t size, size_t count);
    aiReturn Seek(size_t offset, aiOrigin origin);
    size_t Tell() const { return position_; }
    size_t FileSize() const { return bytes_->size(); }

private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::size_t position_ = 0;
};
