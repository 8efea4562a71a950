#pragma once
// What scripts change outside the level's objects, in a saved game as text and back: the heads-up
// pictures and texts, the level's sun and ambient light, the weapon definitions' numbers, every
// script's own variables, the lighting shader and its uniforms, the weapons carried between levels
// and the sounds the level's objects play. presentation_restore.h takes and puts them back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/assets/script_hud_records.h"

class SaveLines;

struct SavedHudPicture {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float layer = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float rotation = 0.0f;
    std::string path;
    int32_t autoscale = 0;
};

struct SavedHudText {
    std::string name;
    std::string text;
    float size = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float layer = 0.0f;
    std::array<uint8_t, 3> colour{};  // red, green, blue; always opaque
};

struct SavedMapLight {
    std::array<float, 4> sunColour{};
    std::array<float, 3> sunDirection{};
    std::array<uint8_t, 4> ambient{};
};

// The numbers the script command "weapon" changes in a weapon definition.
struct SavedWeaponValues {
    int32_t magazine = 0;
    int32_t maxAmmo = 0;
    int32_t damage = 0;
    int32_t damageSpread = 0;
    int32_t bullets = 0;
    float projectileSpeed = 0.0f;
    float explosion = 0.0f;
    float recoil = 0.0f;
    float spread = 0.0f;
    float recoilRecovery = 0.0f;
    float range = 0.0f;
};

struct SavedScriptLocals {
    std::string name;
    std::vector<std::pair<std::string, std::string>> locals;
};

struct SavedShaderValues {
    std::string name;
    ShaderUniforms uniforms;
};

struct SavedCarriedWeapon {
    int32_t magazine = 0;
    int32_t ammunition = 0;
    bool owned = false;
};

struct SavedSound {
    uint64_t entityId = 0;
    int32_t slot = 0;
    uint64_t cursor = 0;  // frames
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float minDistance = 0.0f;
    float rolloff = 0.0f;
    float directionalAttenuation = 0.0f;
    bool looping = false;
};

struct SavedPresentation {
    std::vector<SavedHudPicture> hudImages;
    std::vector<SavedHudPicture> hudMasks;  // their paths name the pictures before inversion
    std::vector<SavedHudText> hudTexts;
    std::optional<SavedMapLight> mapLight;  // none: the line was empty or short, the level's stays
    std::vector<SavedWeaponValues> weaponValues;
    std::vector<SavedScriptLocals> scripts;
    std::string shaderName = "default";  // empty: no uniforms follow, the "default" shader is current
    std::vector<SavedShaderValues> shaders;
    std::vector<std::string> uniformNotes;  // uniform values read as 0, which the load logs
    std::vector<SavedCarriedWeapon> carried;
    std::optional<uint64_t> nextSoundId;  // none: the sound block was absent
    std::vector<SavedSound> sounds;
};

void AppendPresentation(std::string& text, const SavedPresentation& presentation);
// Reads to the end of the file, which holds no line after the sounds but empty ones. False, with
// the refusal set in lines, when a block is damaged.
bool ParsePresentation(SaveLines& lines, SavedPresentation& presentation);
