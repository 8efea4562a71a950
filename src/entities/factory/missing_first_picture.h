#pragma once
// An enemy, decoration or weapon pickup shows its definition's first picture; without it an enemy
// or decoration is not made, and a weapon pickup has nothing to show. The game maker hears of it
// once per definition, not once per object.
#include <string_view>

class EntityInfo;

// file: the definition file as the log names it ("Enemies.dat"); folder: where its pictures lie
// ("Sprites/Enemies/"); kind: the definition as the log names it ("enemy"); outcome: what the
// player meets instead ("no enemy of it is placed").
void LogMissingFirstPicture(EntityInfo& info, std::string_view file, std::string_view folder, std::string_view kind,
                            std::string_view outcome);
