#pragma once
// The parts of "entity" shared by its sub-commands: the numbers as the command takes them and the
// spawn forms. Every part receives the whole argument list (the sub-command word first).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Map;

// The words from `first` on, `count` of them, read as numbers. Nothing when one is not finite,
// after the script error "Invalid number specified with 'entity <sub-command>' command".
std::optional<std::vector<float>> EntityNumbers(const std::vector<std::string>& arguments, std::size_t first,
                                                std::size_t count);

// int(N): rounded down, held at the 32-bit ends.
int32_t EntityWhole(float value);

// The centre of a cell along one axis in units: int(N) x 64 + 32.
float EntityCellCentre(float value);

// "spawn", "spawnat" and "spawnatpos", their word counts not yet checked.
void SpawnEntity(Map& level, const std::vector<std::string>& arguments);
