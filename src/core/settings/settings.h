#pragma once
// The one global record of options and run-time switches, read and written directly by every
// subsystem. Built at start-up: defaults, then "Config.ini", then "Saves/db.txt".
#include <SFML/Graphics/Color.hpp>

#include <map>
#include <string>
#include <unordered_map>

#include "core/vars/stamped_table.h"

class Settings {
public:
    // Sets the defaults below, reads the configuration file at configPath, then "Saves/db.txt".
    explicit Settings(const std::string& configPath);

    // Reads "Config.ini" into the record (the configuration-file reader owns it).
    void LoadSettings(const std::string& path);
    // Fills database from "Saves/db.txt".
    void LoadDatabase();

    float gravity = 970.0f;
    bool cheatKeys = false;
    bool aiEnabled = true;
    bool noclip = false;
    bool godMode = false;
    bool jumpAllowed = true;
    bool duckAllowed = true;
    bool duckToggled = false;
    bool pickupsNeedUse = false;
    bool crosshairWithWeapon = true;
    bool crosshairOnUsable = true;
    bool flashlightAllowed = false;
    bool mouseenabled = true;
    bool vnCursor = false;
    bool drawshadows = true;
    int shadowstype = 0;
    int shadowsize = 128;
    int shadowsnumber = 4;
    bool staticshadows = false;
    float fov = 75.0f;
    bool aimFollowsBob = false;
    bool drawfps = false;
    bool quickSaveAllowed = true;
    bool spritesFacePlayer = false;
    float maxPitch = 90.0f;
    float pickupSize = 0.0f;
    sf::Color pickupFlashColour{255, 255, 255, 128};  // full-window flash after a pickup
    sf::Color damageFlashColour{255, 0, 0, 128};      // full-window flash after the player is hurt
    bool forcemipmaps = false;
    bool textureinterpolation = false;
    bool spriteSmoothing = false;
    bool weaponSmoothing = false;
    bool vsync = false;
    int framelimit = 0;
    bool fullscreen = false;
    float width = 1280.0f;
    float height = 720.0f;
    float pendingWidth = 1280.0f;  // start-up copies width here before anything reads it
    float pendingHeight = 720.0f;
    float sounds = 75.0f;
    float music = 75.0f;
    bool stepssound = true;
    float mousex = 1.0f / 6.0f;  // reciprocal of the "mousex" of "Config.ini"
    float mousey = 1.0f / 6.0f;  // reciprocal; 0 keeps the view level
    bool invertx = false;
    bool inverty = false;
    float lookSpeedX = 1.0f;
    float lookSpeedY = 1.0f;
    bool weaponbob = true;
    bool movebob = true;
    bool drawparticles = true;
    bool drawblood = true;
    bool modelsinterpolation = true;
    bool weaponrecoil = true;
    int particlesnumber = 100;
    int decalsnumber = 100;
    bool drawoutlines = false;
    bool weaponinertia = true;
    bool automapAllowed = false;
    bool tilt = true;
    int lightmapsize = 16;
    float outlinewidth = 0.5f;
    int subdivision = 0;
    int lightingquality = 3;
    bool perpixellighting = true;
    float weaponinertiascale = 1.0f;
    bool posteffects = false;
    bool bloom = false;
    float bloomintensity = 0.5f;
    bool fxaa = false;
    bool simpleenemiesshadows = false;
    float eyeHeight = 42.0f;
    float duckEyeHeight = 25.2f;
    float bobAmount = 1.0f;
    bool wireframe = false;
    bool colliders = false;
    float uiScaleX = 1.0f;  // width / 1280
    float uiScaleY = 1.0f;  // height / 720
    float scale = 1.0f;
    float timeScale = 1.0f;
    bool occlusiontest = false;
    bool occlusionSupported = false;
    bool texcompression = false;
    int alphablendmode = 0;
    bool noFades = false;
    float enemieslifetime = 10.0f;
    bool enemiesCollide = false;
    bool digitKeysSelectWeapons = true;
    bool hudShown = true;
    float loopScriptRate = 0.0f;

    // Action key codes (window library key numbers), -1 unbound. The defaults are the codes of
    // the "Config.ini" defaults: w s a d e space shift tab r f c x tilde.
    int forward = 22;
    int backward = 18;
    int left = 0;
    int right = 3;
    int use = 4;
    int jump = 57;
    int duck = 38;
    int map = 60;
    int reload = 17;
    int flashlight = 5;
    int aim = 2;
    int reset = 23;  // read and written back, used nowhere else
    int console = 54;

    std::map<std::string, std::string> scriptBindings;  // script name to key name
    int fire = 0;                                       // mouse button numbers
    int altfire = 1;
    VariableTable database;  // "db." variables: full name to value
};

extern Settings* gSettings;
