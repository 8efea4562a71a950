// The last characters typed during play, kept for cheat codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TypedTextRing {
public:
    static constexpr uint32_t kCapacity = 128;

    void Append(char c);
    void Clear();
    std::string ToString() const;  // oldest to newest

private:
    std::vector<char> buffer_ = std::vector<char>(kCapacity);
    uint32_t write_ = 0;
    uint32_t read_ = 0;
    bool full_ = false;
};
