#pragma once
// One file an import asked for, held in memory: Assimp reads it like a file, nothing is written.
#include <assimp/IOStream.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ImportFileStream : public Assimp::IOStream {
public:
    explicit ImportFileStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void*, size_t, size_t) override { return 0; }
    aiReturn Seek(size_t offset, aiOrigin origin) override;
    size_t Tell() const override { return position_; }
    size_t FileSize() const override { return bytes_.size(); }
    void Flush() override {}

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};
