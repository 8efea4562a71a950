#pragma once
// How object code reaches the running level: only through the world state and the renderer, so
// that tests install a small level of their own.
class Map;
class Player;
class CollisionWorld;

// The world state's level; null while none runs.
Map* RunningLevel();
// The running level's player (its first object); null while no level runs.
Player* RunningPlayer();
// The world state's collision world; null without one.
CollisionWorld* RunningCollisionWorld();
// The renderer's far plane; 10000, its start value, while there is no renderer.
float FarPlaneDistance();
