#pragma once
#include <memory>

class Mesh;

// The flat unit quad (y = 0, x and z from -1 to 1) on which shadows are drawn, without lighting.
std::unique_ptr<Mesh> MakeShadowQuad();
