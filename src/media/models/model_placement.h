#pragma once
// The model-view steps that place a model in the world, shared by every kind's draw.
class Model;

enum class PlacementSteps {
    All,          // every rotation, the scale and the offset are issued
    SkipNeutral,  // rotations of 0 degrees, a scale of (1, 1, 1) and a zero offset are left out
};

// Multiplies onto the current matrix: position, second scale and rotation (when switched on),
// rotation about X, Y (by `yaw`) and Z, scale, offset.
void ApplyModelPlacement(const Model& model, float yaw, PlacementSteps steps);
