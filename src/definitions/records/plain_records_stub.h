#pragma once
// Least interface the asset store needs of the plain definition records until they land.
#include <cstdint>
#include <memory>
#include <string>

#include "media/models/model_stub.h"
#include "media/sound/sound_manager_stub.h"
#include "media/texture/texture_stub.h"

class Mesh;

struct PickupLevelInfo {
    int32_t amount = 0;
    Texture sprite;
    Sound* sound = nullptr;
};

struct CustomTile {
    std::unique_ptr<Mesh> mesh;
    std::string name;
    ~CustomTile();
};

struct ModelInfo {
    std::string modelName;
    std::string modelExtension = ".md3";
    float scale = 1.0f;
    float outlineFactor = 1.0f;
    std::unique_ptr<Model> cachedModel;

    // Loads the record's model once; a null result is tried again at the next call.
    void GetModel(const std::string& name, float scale);
};

struct GameInfo {
    std::string title;
};
