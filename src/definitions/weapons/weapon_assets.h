#pragma once
// The pictures, textures and sounds of one weapon definition. Main thread (GL context current);
// the picture decoding inside runs on the loop threads.
#include <string>
#include <vector>

class WeaponInfo;

// The ammunition, icon and (projectile weapons) projectile pictures, and the named sounds.
void LoadWeaponAssets(WeaponInfo& info);

// Frames 0 to 7 with their emissive companions, for a weapon without a state file (one with a
// state file takes its frames from there instead). Returns the frame pictures that were not there.
std::vector<std::string> LoadWeaponFrameAssets(WeaponInfo& info);

// For a weapon whose state file was found: its frames become the images the file names (the
// emissive list stays only when every companion is there) and its state sounds the sounds it
// names. Returns the frame pictures that were not there.
std::vector<std::string> LoadWeaponStateAssets(WeaponInfo& info);
