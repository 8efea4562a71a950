// Least state music: the one looping background music a game state holds.
#pragma once

#include <cstdint>
#include <string>

class StateMusic {
public:
    std::string path;
    bool restartWhenEnded = false;
    uint64_t resumeFrame = 0;

    void Play(const std::string&) {}
    void Start(float, float) {}
    void Resume() {}
    void Stop() {}
    void Release() {}
    bool Exists() const { return false; }
    bool IsPlaying() const { return false; }
};
