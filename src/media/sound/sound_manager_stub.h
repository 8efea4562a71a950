#pragma once
// Least interface the definition records need until the sound manager lands.
class Sound;
void ReleaseSound(Sound* sound);
