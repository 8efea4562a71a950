#pragma once
// The pictures, textures and sounds of one weapon definition. Main thread (GL context current);
// the picture decoding inside runs on the loop threads.
#include <string>
#include <vector>

class WeaponInfo;

// Frames 0 to 7 with their emissive companions, the ammunition, icon and (projectile weapons)
// projectile pictures, and the named sounds. Returns the frame pictures that were not there.
std::vector<std::string> LoadWeaponAssets(WeaponInfo& info);

// For a weapon whose state file was found: its frames become the images the file names (the
// emissive list stays only when every companion is there) and its state sounds the sounds it
// names. Returns the frame pictures that were not there.
std::vector<std::string> LoadWeaponStateAssets(WeaponInfo& info);
