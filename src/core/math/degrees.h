#pragma once
// Degrees to radians as the engine has always turned them: 3.1415 / 180, not pi / 180. Level
// data, camera angles and generated meshes were made with this factor, so a turn of 90 degrees
// lands a few thousandths off the exact axis, and must keep doing so.
inline constexpr float kDegreesToRadians = 0.017452778f;
