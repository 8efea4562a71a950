/*
 * Moves the level's music to the given frame, or does nothing without a level.
 */
#include "states/game_state.h"

void SeekWorldMusic(std::uint64_t frame)
{
    if (WorldState)
        WorldState->music.Seek(frame);
}
