#pragma once
// "Animations.dat": one animated tile texture per line, its frame names and a speed.
#include <map>
#include <string>
#include <vector>

struct AnimatedTexture {
    std::vector<std::string> frames;  // file names under "Textures/", each with ".png"
    float speed = 4.0f;               // frames per second
};

// Keyed by the full path of the first frame (DataFolder + "Textures/" + name + ".png"); of two
// lines with the same first frame the later one counts. Missing file: an empty map.
std::map<std::string, AnimatedTexture> ReadAnimatedTextures();
