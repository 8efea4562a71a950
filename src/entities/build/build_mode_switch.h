#pragma once
// What the console's "build" and "build save" do to the player.
class Player;

// The first call gives the player an active build controller named "BUILDCONTROLLER" (its
// controller list owns it); later calls switch that one off and on.
void SwitchBuildMode(Player& player);
// Writes the level's entity script; nothing before the first "build".
void SaveBuildMode(Player& player);
