#pragma once
// One line of "Models.dat": the model an object of the game is drawn with, and how.
#include <array>
#include <string>

#include "media/models/cached_model.h"

struct ModelInfo {
    std::string modelName;                // file name under "Models/" without extension; "none": no model
    std::string modelExtension = ".md3";  // chooses the model kind when it loads
    std::array<float, 3> modelOffset{};   // placement relative to the owner; a view model's offset
    // Loaded on first use, deleted by the level change; a copy of the record loads its own.
    CachedModel cachedModel;
    int flag = 0;            // word 5: kept for the objects that read it
    float yawOffset = 0.0f;  // degrees added to an enemy's facing; a decoration's start yaw
    float scale = 1.0f;
    float viewFactorX = 1.0f;  // words 8 and 9: copied into a weapon's view-model settings
    float viewFactorY = 1.0f;
    float outlineFactor = 1.0f;
    float shadowDistance = 48.0f;
    float shadowScale = 1.0f;
    bool keepOnLoad = true;
    bool footprintCollision = true;
    bool transparent = false;
    float scatterRadius = 0.0f;
    int number = 0;  // word 17
    bool doubleSided = false;
    bool rotationMode = false;
    // For an MD3 view model: copied into the model's muzzleAsSprite; the weapon code reads it as
    // its second-pass flag (the "muzzle" surfaces show only while the flash is on).
    bool muzzleOnFlash = false;

    // Loads the record's model unless it is loaded; null is tried again at the next call. The
    // name is the model file ("v", "a" or "w" in front for weapon models); only MDL uses scale.
    void GetModel(const std::string& name, float scale);
};
