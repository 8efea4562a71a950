#pragma once
// The demo's "Config.ini" has "mousex=6": a count of mouse motion to the right turns the view 6 x
// 0.025 degrees to the right, which lowers the yaw.
inline constexpr float kDegreesPerCount = 0.15f;
