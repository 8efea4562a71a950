#include "world/start_vn_scene.h"

// Scenes come with the visual-novel state; until then a scene start runs nothing.
void StartVNScene(const std::string&) {}
