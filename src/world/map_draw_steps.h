// The groups of steps that Map::Draw runs, in its order; each works on the running level under the
// renderer's camera and leaves the frame's GL state as it found it.
#pragma once

#include <cstddef>
#include <cstdint>

class Map;
struct ViewCamera;
struct WindowSettings;

// The sky around the camera: a cylinder or cube unfogged, a flat plane high above and fogged.
void DrawSky(Map& map, const ViewCamera& camera, const WindowSettings& display);

// Doors in the draw cone, in level order.
void DrawDoors(Map& map, const ViewCamera& camera);

// How many objects besides the player may cast a shadow this frame: one less than the smallest of
// "shadowsnumber", the level's slots and the renderer's shadow targets; never below 0.
std::size_t ShadowCasterLimit(const Map& map);
// With shadows on, the player's shadow gets the first render target and renders its image.
void RenderPlayerShadowImage(Map& map);
// The previous frame's choice into the slots (the player's own shadow first), sorted by height.
void FillShadowSlots(Map& map);
// With shadows on: the visible models nearest the player that have a shadow become next frame's casters.
void ChooseShadowCasters(Map& map);
// Farthest first; see-through decorations wait for the alpha list. Casters render their shadow images.
void DrawModels(Map& map);
// Sprites and see-through decorations, farthest first.
void DrawAlphaList(Map& map);

// Particles past "particlesnumber" at the ring's start die (the setting was lowered).
void LimitParticles(Map& map);
// Blood and bullet holes in the draw cone, lowest first, each lit by the lights near it.
void DrawDecals(Map& map, const ViewCamera& camera);
// Living particles of both rings, farthest first, unlit.
void DrawParticles(Map& map, const ViewCamera& camera);

// The player's view model and weapon, twice when the muzzle flash shows.
void DrawFirstPersonView(Map& map);
