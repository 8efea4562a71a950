/*
 * Builds and tears down the global store of built-in assets. The constructor loads sounds,
 * textures, fonts and shaders through small helpers that prepend the data folder, and sets the
 * default layout of the heads-up display. It also registers a view function through which lower
 * layers read the store. The destructor takes things apart by hand, because sounds are raw
 * pointers and because texts, fonts and font bytes refer to one another.
 */
#include "definitions/store/game_resources.h"

#include <cstdio>

#include "core/pack/file_exists.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"
#include "media/assets/loaders.h"
#include "media/assets/shadow_quad.h"
#include "media/assets/store_view.h"
#include "media/assets/vertex_lit_shader_source.h"
#include "media/mesh/mesh.h"
#include "media/models/vertex_normal_table.h"
#include "media/shader/shader.h"

// May be null, which GlobalStoreView checks before it reads the store.
GameResources* gGameResources = nullptr;

namespace {

std::string DataPath(const std::string& relative)
{
    return DataFolder + relative;
}

// Built-in textures are smoothed (following "textureinterpolation") or plain.
std::unique_ptr<Texture> Smoothed(const std::string& relative)
{
    // Reads gSettings, so the settings must exist before the store is built.
    return LoadTexture(DataPath(relative), {.smoothing = gSettings->textureinterpolation});
}

std::unique_ptr<Texture> Plain(const std::string& relative)
{
    return LoadTexture(DataPath(relative));
}

Sound* BuiltInSound(const std::string& relative)
{
    return LoadSound(DataPath(relative));
}

void LoadTextFont(std::unique_ptr<BoundedFont>& font, PackBuffer& bytes, sf::Text& text, const std::string& relative,
                  unsigned size)
{
    // The font lives on the heap because sf::Text keeps a pointer to it, not a copy; replacing the
    // font later means calling setFont again.
    font = std::make_unique<BoundedFont>();
    // The buffer has to outlive the font, which can go on reading from it.
    LoadFont(*font, bytes, DataPath(relative));
    font->KeepLoaded();
    text.setFont(*font);
    text.setCharacterSize(size);
}

// The lower layers read the global store through this view.
StoreView GlobalStoreView()
{
    // Filled afresh on each call, so a change of the current shader shows in the next view.
    // Without a store the view keeps its defaults.
    StoreView view;
    if (gGameResources == nullptr)
        return view;
    view.gameTitle = &gGameResources->gameInfo.title;
    view.outline = gGameResources->outline.get();
    view.vertexNormals = &gGameResources->vertexNormals;
    view.muzzleFlashFrames = &gGameResources->muzzleFlashFrames;
    view.lightingShader = gGameResources->currentShader;
    return view;
}

}  // namespace

GameResources::GameResources()
{
    // Only the function is handed over here; it looks at the global pointer when it is called, not
    // now.
    SetStoreViewSource(&GlobalStoreView);
    FillVertexNormalTable(vertexNormals);
    // The slots must exist before the loops below assign to them by index.
    muzzleFlashFrames.resize(3);
    explosionFrames.resize(6);

    doorOpenSound = BuiltInSound("Sounds/DoorOpen.wav");
    doorCloseSound = BuiltInSound("Sounds/DoorClose.wav");
    doorLockedSound = BuiltInSound("Sounds/DoorLocked.wav");
    playerMeleeHitSound = BuiltInSound("Sounds/PlayerMeleeHit.wav");

    inputPrompt = Plain("System/InputPrompt.png");
    numbers = Plain("HUD/Numbers.png");
    // The other pictures of the display are extras; without the digits it shows no number at all.
    // A picture that is there but does not decode has its own line from the loader.
    if (!numbers && !FileExists(DataPath("HUD/Numbers.png")))
        Log("\"HUD/Numbers.png\": missing; the heads-up display shows no health, armour or ammunition number\n");
    healthIcon = Plain("HUD/HP.png");
    armourIcon = Plain("HUD/Armour.png");
    blood = Smoothed("Sprites/Particles/Blood.png");
    spark = Smoothed("Sprites/Particles/Spark.png");
    crosshair = Plain("HUD/Crosshair.png");
    bloodFloor = Smoothed("Sprites/Particles/BloodFloor.png");
    pick = Plain("HUD/Pick.png");
    bulletHole = Smoothed("Sprites/Effects/BulletHole.png");
    meleeBulletHole = Smoothed("Sprites/Effects/BulletHoleMelee.png");
    shadow = Smoothed("Sprites/Effects/Shadow.png");
    for (int i = 0; i < 3; ++i)
        keyIcons[i] = Plain("Sprites/Keys/Key" + std::to_string(i + 1) + ".png");

    for (int i = 0; i < 3; ++i)
        muzzleFlashFrames[i] = Smoothed("Sprites/Effects/Muzzle" + std::to_string(i) + ".png");
    for (int i = 0; i < 6; ++i)
        explosionFrames[i] = Smoothed("Sprites/Effects/Explosion" + std::to_string(i) + ".png");

    // Custom particles are numbered without gaps: the first missing number ends the list.
    for (int32_t i = 0;; ++i) {
        // With Custom0, Custom1 and Custom3 present, only 0 and 1 are loaded. A picture that fails
        // to load ends the list in the same way as a missing one.
        std::unique_ptr<Texture> particle = Smoothed("Sprites/Particles/Custom" + std::to_string(i) + ".png");
        if (!particle)
            break;
        customParticles[i] = std::move(particle);
    }
    std::printf("Loaded %d custom particles!\n", static_cast<int>(customParticles.size()));

    outline = Plain("System/Outline.png");
    for (int i = 0; i < 3; ++i)
        keySounds[i] = BuiltInSound("Sounds/Key" + std::to_string(i + 1) + ".wav");
    explosionSound = BuiltInSound("Sounds/Explosion.wav");

    LoadTextFont(cutsceneFont, cutsceneFontBytes, cutsceneText, "Fonts/Cutscenes.ttf", 32);
    cutsceneText.setString("a");
    LoadTextFont(hudFont, hudFontBytes, hudText, "Fonts/HUD.ttf", 18);
    cachingPictureShown = false;

    MakeDefaultLightingShader();

    // Compiled from source text held in memory, so it needs no data file; the result is only
    // printed.
    vertexLitShader = std::make_unique<Shader>();
    const bool vertexLitLoaded = vertexLitShader->loadFromMemory(VertexLitVertexSource, VertexLitFragmentSource);
    std::printf("Didload: %d\n", vertexLitLoaded ? 1 : 0);

    // Positions are filled from index 1, while keyIcons and keySounds start at 0: "Key1.png" is
    // keyIcons[0].
    hud.keyPositions[1] = {0.965f, 0.01f};
    hud.keyPositions[2] = {0.965f, 0.06f};
    hud.keyPositions[3] = {0.965f, 0.11f};
    hud.healthPosition = {0.0125f, 0.875f};
    hud.ammoPosition = {0.8f, 0.875f};
    hud.magazinePosition = {0.74f, 0.875f};
    hud.ammoIconPosition = {0.945f, 0.9f};
    hud.backgroundPosition = {0.0f, 0.0f};
    hud.backgroundTexture = Plain("HUD/Background.png");
    for (int i = 0; i < 4; ++i) {
        hud.foregroundPositions[i] = {0.0f, 0.0f};
        hud.foregroundTextures[i] = Plain("HUD/Foreground" + std::to_string(i) + ".png");
    }
    hud.foregroundSpeed = 4.0f;

    shadowQuad = MakeShadowQuad();
    cursor = Plain("HUD/Cursor.png");
}

void GameResources::MakeDefaultLightingShader()
{
    auto& slot = shaders["default"];
    // On a repeated call this destroys the old shader, so currentShader has to be set again right
    // after, before anything uses it.
    slot = std::make_unique<Shader>();
    currentShader = slot.get();
    LoadShader(*slot, false, DataPath("Shaders/PixelLighting"));
    currentShaderName = "default";
    // Indexing adds an empty set when the name has none; a set already there keeps its values.
    shaderUniforms["default"];
}

GameResources::~GameResources()
{
    tileTextures.clear();
    shaderTextures.clear();

    enemies.clear();
    decorations.clear();
    weapons.clear();

    UnloadMapModels();
    tileNormalMaps.clear();
    tileEmissiveMaps.clear();
    tileMeshes.clear();
    shadowQuad.reset();

    ReleaseMapSounds();
    // These voices are raw pointers inside the level records, so they are released before the
    // records are cleared.
    for (MapInfo& level : levels) {
        for (Sound*& sound : level.cellTriggerVoices)
            ReleaseSoundSlot(sound);
    }
    levels.clear();

    // Points into `shaders`, so it is cleared before the map destroys what it points to.
    currentShader = nullptr;
    shaders.clear();
    vertexLitShader.reset();
    hudImages.clear();
    hudMasks.clear();
    hudTexts.clear();

    // The order matters from here: the texts let go of their fonts first, then the fonts go, and
    // last the bytes the fonts may still read.
    hudText = sf::Text();
    cutsceneText = sf::Text();
    hudFont.reset();
    cutsceneFont.reset();
    hudFontBytes.Release();
    cutsceneFontBytes.Release();

    for (Sound*& sound : keySounds)
        ReleaseSoundSlot(sound);
    // Goes through the addresses, so that ReleaseSoundSlot receives the members themselves and not
    // copies of the pointers.
    for (Sound** sound : {&explosionSound, &doorOpenSound, &doorCloseSound, &doorLockedSound, &playerMeleeHitSound})
        ReleaseSoundSlot(*sound);
}
