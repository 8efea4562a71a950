#pragma once
// A light added to the running level while the game runs (script command "light", saved games).
#include <cstdint>

class Light;

// Colour bytes / 255 (alpha unused), placed 8 units above y, range and stored range radius x 1.25,
// marked as made at run time; the level owns it. Without a running level nothing is made and
// the result is none.
Light* AddLight(float x, float y, float z, float radius, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
