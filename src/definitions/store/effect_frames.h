#pragma once
#include <string>

// Makes sure the six frames "Sprites/Effects/" + name + 0..5 + ".png" are in the store's
// effect-frame map (null entries for frames that did not load); loads them once per level.
void GetEffectFrames(const std::string& name);
