// One level of "Maps.dat": everything a level needs besides its map file's contents.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <string>

class Sound;

struct LevelLight {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float radius = 0.0f;
};

struct SunLight {
    float diffuse[4];
    float position[4];
};

struct MapInfo {
    std::string mapFile;
    int firstLine = 0;  // where its block starts in "Maps.dat", for the log; 0 when not read from it
    std::string music;
    std::array<std::string, 10> pointTriggerScenes;
    std::array<std::string, 10> cellTriggerNames;
    std::string stepSound = "None";
    std::string doorOpenSound = "None";
    std::string doorCloseSound = "None";
    std::string doorLockedSound = "None";
    // Filled at each level load and released at every level change; owned by the sound manager.
    std::array<Sound*, 10> cellTriggerVoices{};
    std::array<Sound*, 8> levelSoundHandles{};
    std::string deathSound = "None";
    std::string hurtSound = "None";
    std::string jumpSound = "None";
    std::string landSound = "None";
    std::string titlePicture;
    std::string skybox;
    sf::Color ambientColor{0, 0, 0, 255};
    SunLight sunLight{};  // zero until a level load derives it from ambientColor
    sf::Color fogColor{0, 0, 0, 255};
    float fogDistance = 1000.0f;
    std::array<LevelLight, 3> levelLights{};
    int doorType = 0;
    int startYaw = 0;
    int skyKind = 0;
    bool clipAtFog = true;
    bool vertexLighting = false;
};
