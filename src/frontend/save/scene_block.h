#pragma once
// The scene block of a saved game, from "vnstate" to "end": what the visual-novel state holds of
// a running scene (its script, the world commands waiting for the level, its text box and
// whether the world shows behind it). The state will own this pair once it holds its pictures
// and text; the file's layout stays as written here.
#include <string>
#include <vector>

class GameStateVN;

// The block text; its closing "end" has no line end of its own.
std::string SaveSceneBlock(const GameStateVN& scene);
// Restores a block (without its "end") that CheckSceneBlock accepted onto a reset state: the
// scene's script becomes the engine's current one with its locals. A block that does not begin
// with "vnstate" restores nothing.
void LoadSceneBlock(GameStateVN& scene, const std::vector<std::string>& lines);
