#pragma once
// The bytes of one file read from the data pack.
#include <cstdint>
#include <istream>
#include <memory>
#include <sstream>

struct PackBuffer {
    std::unique_ptr<std::istringstream> stream;  // made by GetStream over a copy of data
    std::unique_ptr<char[]> data;                // null while empty
    std::int64_t size = 0;

    // A text stream over a copy of the bytes, made on the first call. Lines read from it keep
    // their "\r" (read them with ReadLine(..., LineSource::Pack)). Empty buffer: at its end at once.
    std::istream& GetStream();
    bool HasData() const { return data && size != 0; }
    // Frees bytes and stream; the buffer can be filled again.
    void Release();
};
