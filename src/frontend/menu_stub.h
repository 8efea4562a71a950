// Least menu: what start-up and the game states call.
#pragma once

#include <cstdint>
#include <string>

class Menu {
public:
    int32_t page = 0;  // 0 is the main page
    std::string selectedSavePath;
    bool titlesShown = false;  // the opening title sequence has been shown

    void Init() {}
    void Update(float) {}
    void Draw() {}
    bool SaveGame(const std::string&) { return false; }
    bool LoadGame(const std::string&) { return false; }

    // Replaces the world's level (LoadLevel).
    static void LoadMap(int32_t level, int32_t unused, bool startScripts);
};
