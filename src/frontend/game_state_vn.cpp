#include "frontend/game_state_vn.h"

#include <algorithm>

#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "media/video/video_clip.h"
#include "world/map.h"

GameStateVN::GameStateVN() = default;
GameStateVN::~GameStateVN() = default;

void GameStateVN::Update(float frameTime)
{
    // The world behind stands still but for one update each time a command moved the player.
    if (worldBehind && !worldUpdated && WorldState) {
        WorldState->Update(frameTime);
        worldUpdated = true;
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return CompareVNObjectDepth(a.get(), b.get()); });
    for (std::size_t i = objects.size(); i-- > 0;)
        if (objects[i]->removePending)
            DeleteObject(i);
    for (const auto& object : objects)
        object->Update(frameTime);
    hovered = nullptr;
    for (const auto& object : objects)
        if (object->pointerState != 0) {
            hovered = object.get();
            break;
        }
}

void GameStateVN::DeleteObject(std::size_t index)
{
    VNObject* object = objects[index].get();
    const sf::Texture* shown = object->sprite.getTexture();
    const bool shared = std::any_of(objects.begin(), objects.end(), [&](const auto& other) {
        return other.get() != object && other->sprite.getTexture() == shown;
    });
    if (shown && !shared)
        for (auto entry = textures.begin(); entry != textures.end(); ++entry)
            if (entry->second.get() == shown) {
                textures.erase(entry);
                break;
            }
    // Nothing may look at an object that is gone.
    if (hovered == object)
        hovered = nullptr;
    if (pressed == object)
        pressed = nullptr;
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
}

void GameStateVN::OnTransition()
{
    if (transitionTarget == 1) {
        if (WorldState && WorldState->map)
            WorldState->map->ReadMapFile(true);
        gRenderer->input.Reset(0.1f);
    }
    transitionTarget = 0;
}
void GameStateVN::Start(bool behind, const std::string& scene)
{
    Reset();
    worldBehind = behind;
    if (!gScriptEngine)
        return;
    gScriptEngine->currentScript.clear();
    gScriptEngine->runningLocals = nullptr;
    // Named while its first lines run, so that a game they save brings the scene back.
    currentScene = scene;
    const uint64_t loadsBefore = gScriptEngine->gamesLoaded;
    const int32_t status = gScriptEngine->Run(scene);
    // A game the scene loaded brought its own scene, whatever its name.
    if (gScriptEngine->gamesLoaded != loadsBefore)
        return;
    if (status == 1)
        currentScene = scene;
    else if (currentScene == scene)
        currentScene = "none";
}

void GameStateVN::RunBoundScript(const std::string& scriptName)
{
    if (!gScriptEngine)
        return;
    ScriptEngine& engine = *gScriptEngine;
    GameState* const previousState = CurrentGameState;
    const std::string previousScript = engine.currentScript;
    const int32_t previousTarget = transitionTarget;
    const float previousFade = fade;
    const std::string previousScene = currentScene;

    currentScene = scriptName;
    CurrentGameState = this;
    worldBehind = true;
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    const uint64_t loadsBefore = engine.gamesLoaded;
    engine.Run(scriptName);
    // A game the script loaded stands as loaded: its scene or level, its script.
    if (engine.gamesLoaded != loadsBefore || textBoxShown || engine.waitTimer > 0.0f || engine.waitForVideo)
        return;

    engine.currentScript = previousScript;
    Script* script = engine.FindScript(previousScript);
    engine.runningLocals = script ? &script->localVariables : nullptr;
    transitionTarget = previousTarget;
    CurrentGameState = previousState;
    fade = previousFade;
    currentScene = previousScene;
}

void GameStateVN::Reset()
{
    images.clear();
    videoClip.reset();
    videoTexture.reset();
    if (!keepSounds) {
        StopAllSounds();
        for (const auto& [name, sound] : sounds) {
            ReleaseSound(sound);
            // A sound loaded later at the same address must not stop these ids.
            playedSounds.erase(sound);
        }
    }
    sounds.clear();
    UpdateSounds();
    // Their objects go.
    hovered = nullptr;
    pressed = nullptr;
    objects.clear();
    textures.clear();
    shownVideoTextures.clear();
    deferredCommands.clear();
    deferredCommandLines.clear();
    gameToLoad.clear();
    // The music becomes none: a later save or Return must not bring back a theme the scene dropped.
    music.Release();
    music.path.clear();
    currentScene = "none";
    backgroundName = "none";
    fade = 1.0f;
    transitionTarget = 0;
    worldBehind = false;
    worldUpdated = true;
    titleShown = false;
    textBoxShown = false;
    textLineIndex = -1;
    fullText.clear();
    typedText.clear();
    typingPosition = 0.0f;
    ++resetCount;
}
