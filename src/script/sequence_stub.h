// Least camera and object sequence of a level: its run state, until the scripting brings the
// timed actions.
#pragma once

#include <cstdint>

class Sequence {
public:
    // Stops and finishes the sequence and rewinds it to its first action.
    void Clear()
    {
        nextAction = 0;
        running = false;
        finished = true;
    }

    int32_t nextAction = 0;
    bool running = false;
    bool finished = false;
};
