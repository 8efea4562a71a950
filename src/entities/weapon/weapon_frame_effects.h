#pragma once
// The weapon frame actions that make things: particles, spawned objects and the view model's
// texture. Each returns false when it had to stop early (a texture or a value it could not have).
#include <SFML/System/Vector3.hpp>

#include "entities/frame_action.h"

class Weapon;

// PARTICLES: p0 frame image, p1 "count,life,side,up,ahead", p2 "dx,dy,dz,spin".
void SpawnFrameParticles(Weapon& weapon, const FrameAction& action);
// CUSTOMPARTICLE: p0 number, p1 life, p2 "side,up,ahead", p3 "vx,vy,vz", p4 size, p5 gravity.
bool SpawnCustomParticle(Weapon& weapon, const FrameAction& action);
// SPAWN: p0 object name, p1 "ahead,up,side", p2 "speed,fall[,alert]".
bool SpawnFromWeapon(Weapon& weapon, const FrameAction& action);
// MODELTEXTURE: p0 texture path, p1 variable replacing each "$", p2 and p3 set the normal and
// emissive maps too when 1.
bool SetViewModelTexture(Weapon& weapon, const FrameAction& action);
