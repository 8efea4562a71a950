#pragma once
// The engine turns degrees into radians with 3.1415 / 180 rather than pi / 180; level data and
// placed models were laid out with this factor, so every mesh and light computation keeps it.
constexpr float kDegToRad = 0.017452778f;
