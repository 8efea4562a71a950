#pragma once
// Typed cheat codes: the text keys that went down this frame join the player's ring of typed
// characters, and the first code of the script engine's table (in code order) that the ring ends
// with starts its script as a scene; the ring then starts empty again.
class InputState;
class Player;

void MatchTypedCheatCodes(Player& player, const InputState& input);
