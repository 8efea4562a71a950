#pragma once
// The sky texture is a 4 x 3 grid of cells; its row bounds are these six-decimal constants, not
// exact thirds, so that sky images made for the engine line up as before.
constexpr float kSkyCellWidth = 0.25f;
constexpr float kSkyRow1 = 0.333333f;
constexpr float kSkyRow2 = 0.666666f;
