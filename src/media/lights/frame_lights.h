#pragma once
// The fixed-function lights: 0 the level's map light, 1 the muzzle flash, 2 the flashlight, and
// 3 to 7 the first five dynamic lights of the level.

// Sets lights 0 to 2 for this frame; call after the view transform so that positions and
// directions are world coordinates. `ambientBrightness` is rewritten while a map light exists.
void UpdateFrameLights(float& ambientBrightness);

// Binds the level's dynamic lights to GL lights 3 to 7 and switches the unused ones off; call
// with the camera transform loaded.
void ApplyDynamicLights();
