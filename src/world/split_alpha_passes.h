// Drawing a list with "alphablendmode" 1: once for the solid texels with depth writes and no
// blending, once more for the see-through ones blended without depth writes, so that see-through
// texels never hide what lies behind them.
#pragma once

#include <functional>

// Runs `draw` twice in the two states, then leaves depth writes on and the alpha test at
// greater-or-equal 0.01 (the frame's own).
void DrawInSplitAlphaPasses(const std::function<void()>& draw);

// The level's lists: split with "alphablendmode" 1, else drawn once in the current state.
void DrawInAlphaPasses(const std::function<void()>& draw);
