#pragma once
// Which output an engine mixes into.
#include <string>

struct AudioOutput {
    // A loopback device mixes only when Render is called, into memory (stereo, 16-bit).
    bool loopback = false;
    int loopbackRate = 44100;
    // Empty: the default playback device.
    std::string deviceName;
};
