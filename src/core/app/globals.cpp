/*
 * Gives the process-wide variables their values from before start-up: null states until they are
 * made, and player values that stand until "Player.dat" is read.
 */
#include "core/app/globals.h"

GameState* CurrentGameState = nullptr;
GameStateMenu* MenuState = nullptr;
GameStateVN* VNState = nullptr;
GameState3D* WorldState = nullptr;

float FrameTime = 1.0f;
bool QuitRequested = false;
bool ConsoleAllowed = false;
FpsCounterValues FpsCounter;
PlayerStartValuesRecord PlayerStartValues;
PlayerCarryOverRecord PlayerCarryOver;
std::string PlayerDefinitionName = "Player";
std::array<std::string, 4> CheckboxGlyphs = {"[ ]", "[.]", "[*]", "[*]"};
