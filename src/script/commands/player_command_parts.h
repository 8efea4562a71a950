#pragma once
// The sub-commands of "player" that need more than one field each. Every one receives the whole
// argument list (the sub-command word first) with its word count already checked by the dispatch.
#include <string>
#include <vector>

class Map;
class Player;
class ScriptEngine;

// "position", "teleport" and "move" (cells or units; x, row, height) and "rotation".
void MovePlayer(Player& player, const std::vector<std::string>& arguments);
void TurnPlayer(Player& player, const std::vector<std::string>& arguments);
// "velocity add|set VX VY VZ": push velocity x and z, vertical velocity.
void PushPlayer(Player& player, const std::vector<std::string>& arguments);
// "weapon set|reload|draw ID" and "weapon holster"; slots count from 0.
void ArmPlayer(Player& player, const std::vector<std::string>& arguments);
// "check QUERY ...": values of the player and the level into the named variables.
void CheckPlayer(ScriptEngine& engine, const Map& level, const Player& player,
                 const std::vector<std::string>& arguments);

// The command's whole number of a word: rounded down, held at the 32-bit ends.
int32_t PlayerWhole(const std::string& word);
