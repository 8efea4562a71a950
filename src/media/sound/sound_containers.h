#pragma once
// The sound manager's containers, shared by its source files only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "media/sound/sound_manager.h"

struct SoundContainers {
    std::unordered_map<std::string, std::unique_ptr<Sound>> masters;  // null: that path failed to load
    // Every copy handed out or playing, owned here; the lists below and the callers only name them.
    std::unordered_map<const Sound*, std::unique_ptr<Sound>> copies;
    std::unordered_set<Sound*> released;
    std::vector<Sound*> playing;  // fire-and-forget copies, unordered
    std::unordered_map<SoundId, Sound*> ids;
    std::unordered_map<Sound*, SoundId> idOf;
    // Bytes read from the pack: the resource manager decodes from them while their sounds live.
    std::vector<std::unique_ptr<std::uint8_t[]>> packBytes;
};

SoundContainers& Sounds();

// Keeps a copy until FreeSound; the result names it.
Sound* KeepCopy(std::unique_ptr<Sound> copy);

// Stops a copy, forgets its id and frees it.
void FreeSound(Sound* sound);
