// Choosing which of the level's lights go to GL lights 3 to 7: the nearest ones to what is drawn,
// found by sorting the level's own list in place.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <vector>

class Light;
class Map;
struct LightingEnvironment;

// The point the level's lights were last sorted against. The object, chunk and decal choices all
// read it right after setting it; it lasts for the whole run.
extern sf::Vector3f LightReferencePoint;

// The squared distance from `point` to the light's position + offset, plus its sortBias: what
// the level sorts its lights by, nearest first.
float LightSortKey(const Light& light, const sf::Vector3f& point);

// Sorts rising by LightSortKey; equal keys come out in no particular order.
void SortLightsByDistance(std::vector<Light*>& lights, const sf::Vector3f& point);

// A level's side of the lighting: the player's muzzle flash and flashlight and the light list
// being bound (the level's currentLights). Nothing while `level` is null.
void FillLevelLighting(Map* level, LightingEnvironment& environment);
// What the game installs with SetLevelLightingFiller: the map light of the world state's level
// number and the side of its running level.
void FillRunningLevelLighting(LightingEnvironment& environment);
