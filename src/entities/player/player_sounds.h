// The player's own sounds, which a level may replace with its own.
#pragma once

#include "media/sound/sound_manager.h"

// Slots of the level's sound handles.
enum class LevelPlayerSound { Step = 0, Death = 4, Hurt = 5, Jump = 6, Land = 7 };

// The running level's own sound where it loaded one, else `own`; played at the listener.
SoundId PlayPlayerSound(LevelPlayerSound which, Sound* own);
