#pragma once
// A level's map file as its 16-bit words, for tests that lay a level out their own way: version,
// storeys, width, height, then five layers (tile, object, object parameter, custom-tile flag,
// thing), each storey by storey, row by row.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class MapWords {
public:
    static constexpr int kObjectLayer = 1;
    static constexpr int kParameterLayer = 2;

    explicit MapWords(const std::filesystem::path& path);
    // False when the file could not be written whole.
    bool Save() const;

    // False for a file too short for its own header's layers.
    bool Whole() const;
    int Storeys() const { return words_.at(1); }
    int Width() const { return words_.at(2); }
    int Height() const { return words_.at(3); }
    uint16_t& At(int layer, int storey, int column, int row);

    // Clears the object and its parameter wherever `object` is placed; how many were cleared.
    int ClearObjects(uint16_t object);

private:
    std::filesystem::path path_;
    std::vector<uint16_t> words_;
};

// Copies the demo's data folder to `folder` and clears these objects from the copy's Courtyard;
// false when the map did not read or write whole, or held none of them.
bool DemoCopyWithout(const std::filesystem::path& folder, std::initializer_list<uint16_t> objects);

// The demo copy without enemies in either level; false when a map did not read or write whole.
bool DemoCopyWithoutEnemies(const std::filesystem::path& folder);

// The demo copy whose enemies do no damage: the damage of every "Enemies.dat" block (its third
// line) is 0, which also takes away the push of a blow. The enemies still come and attack, but
// leave the player's health, and so the view and the health digits, as they were: for tests that
// play a level and are not about fighting. False when the file did not read or write whole or held
// no enemy.
bool DemoCopyWithHarmlessEnemies(const std::filesystem::path& folder);

// The demo copy without enemies (DemoCopyWithout) whose Courtyard start stands in (column, row) of
// the ground, facing as the level's start code says (0 east, 1 north, 2 west, 3 south); false when
// a file did not read or write whole.
bool DemoCopyStartingAt(const std::filesystem::path& folder, int column, int row, int facing);

// Writes the copy's "Config.ini" into the working folder, where the game reads it, with `binding`
// ("Name.script=f4") first in its [Input] section; false when the copy's file has no such section.
bool WriteConfigWithBinding(const std::filesystem::path& folder, const std::string& binding);
// The same with the view held still ("movebob" and "weaponbob" 0): no walk bob and no idle breathing
// of the camera or the weapon, so that shots of a player standing still match; false also when the
// copy's file has no such settings.
bool WriteStillConfigWithBinding(const std::filesystem::path& folder, const std::string& binding);
