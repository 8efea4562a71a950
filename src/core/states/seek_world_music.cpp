/*
 * Moves the current world's music to a frame; without a world, does nothing.
 */
#include "core/app/globals.h"
#include "core/states/game_state.h"
#include "core/states/state_music.h"

void SeekWorldMusic(std::uint64_t frame) {
  if (WorldState) WorldState->music.Seek(frame);
}
