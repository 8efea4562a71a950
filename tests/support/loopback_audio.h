#pragma once
// Measures what a loopback engine rendered (interleaved stereo, 16-bit).
#include <cstddef>
#include <cstdint>
#include <vector>

struct ChannelLevels {
    double left = 0.0;
    double right = 0.0;
};

ChannelLevels RmsLevels(const std::vector<std::int16_t>& stereo);
// Frames from the start up to and including the last audible one (0 when all silent).
std::size_t AudibleFrames(const std::vector<std::int16_t>& stereo, int threshold = 8);
