#pragma once
// The floor splats a wounded enemy leaves around itself.
class Enemy;

// One or two splats near the enemy, on its floor, when "drawblood" is on and it bleeds; they take
// the next places of the level's blood ring.
void LeaveBloodSplats(const Enemy& enemy);
