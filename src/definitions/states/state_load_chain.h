#pragma once
#include <cstdint>
#include <string>
#include <vector>

class EntityInfo;

// Bounds of one LoadStates call, "load" lines included. Real content stays far below them;
// they keep a damaged or hostile file from recursing forever or exhausting memory.
inline constexpr int kMaxStateFilesPerLoad = 256;       // files opened through "load" lines
inline constexpr int64_t kMaxRangeLength = 4096;        // names of one "image" range, frames of one "frameset"
inline constexpr int64_t kMaxFramesPerLoad = 1 << 16;   // frames made by one call (clones can multiply them)
inline constexpr std::size_t kMaxNamesPerList = 65536;  // image or sound names of one definition

// A state committed with a next state, where it was written: the next state may come from a
// later line or another file of the chain, so it is looked for once the whole call is read.
struct StateJump {
    std::string file;
    int line = 0;
    std::string state;
    std::string next;
};

// What one LoadStates call shares with the files its "load" lines read.
struct StateLoadChain {
    std::vector<std::string> openFiles;  // keys of the files being read, outermost first
    int filesOpened = 0;
    int64_t framesLeft = kMaxFramesPerLoad;
    bool framesReported = false;
    std::vector<StateJump> jumps;
};

// Reads one state file into `info` as part of `chain`; a file already open in the chain, or one
// past the file bound, is refused with a log line.
void LoadStatesInChain(EntityInfo& info, const std::string& path, StateLoadChain& chain);
