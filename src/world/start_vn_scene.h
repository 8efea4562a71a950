// Runs a script as a scene of the visual-novel state over the running level.
#pragma once

#include <string>

void StartVNScene(const std::string& scriptName);
