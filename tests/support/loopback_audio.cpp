/*
 * Computes the root mean square of each channel and the length of the audible part of a recording.
 */
#include "support/loopback_audio.h"

#include <cmath>
#include <cstdlib>

ChannelLevels RmsLevels(const std::vector<std::int16_t>& stereo)
{
    ChannelLevels levels;
    const std::size_t frames = stereo.size() / 2;
    // Stops a division by zero; both levels stay 0.
    if (frames == 0)
        return levels;
    for (std::size_t f = 0; f < frames; ++f) {
        levels.left += double(stereo[2 * f]) * stereo[2 * f];
        levels.right += double(stereo[2 * f + 1]) * stereo[2 * f + 1];
    }
    levels.left = std::sqrt(levels.left / frames);
    levels.right = std::sqrt(levels.right / frames);
    return levels;
}

std::size_t AudibleFrames(const std::vector<std::int16_t>& stereo, int threshold)
{
    // Scans from the end. Sample 5 belongs to frame 2, so a hit there gives 3 frames.
    for (std::size_t i = stereo.size(); i > 0; --i) {
        if (std::abs(stereo[i - 1]) > threshold)
            return (i - 1) / 2 + 1;
    }
    return 0;
}
