#include "media/sound/sound_manager_stub.h"

void ReleaseSound(Sound*) {}
