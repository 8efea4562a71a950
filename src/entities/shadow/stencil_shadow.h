#pragma once
// The stencil technique that keeps a shadow on the surface it lies on: the shape is counted in
// with a small depth bias and counted out without it, so only pixels where it lies within the bias
// of the drawn surface keep a count (over a drop or behind a wall both passes agree), then the
// counted pixels are darkened once and their count reset.

// Lighting, colour writes and depth writes off, the stencil test on and always passing.
void BeginStencilCount();
// Passes drawn after this add one where they pass the depth test, pulled toward the eye.
void CountInFront();
// Passes drawn after this take one away where they pass the depth test, without the pull.
void CountOutAtDepth();
// Colour writes on; passes drawn after this show only on counted pixels and reset them to 0.
void ShowCounted();
// Back to the frame's state: stencil test off, depth writes, depth test and lighting on.
void EndStencilShadow();
