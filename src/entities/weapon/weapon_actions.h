#pragma once
// The steps of a weapon's update, each on the weapon in hand.
class Weapon;

// Fire, alternative fire and reload from the mouse, the pad and the reload key, while no switch
// runs, the player lives, the weapon is ready and the mouse is enabled.
void ReadAttackInput(Weapon& weapon);
// The weapon's own frame actions of this update, in list order; a taken jump ends the list.
void ExecuteWeaponActions(Weapon& weapon);
// The end of a "HOLSTER" that leads to "IDLE" (hidden for two draws), then the view offset blended
// from the current frame toward the next.
void BlendViewOffset(Weapon& weapon);
