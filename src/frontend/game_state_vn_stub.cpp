/*
 * Runs a visual-novel scene as a game state: it keeps the scene's objects in depth order, notes
 * which one is hovered, turns clicks into script calls and plays a video that a script can wait
 * for. Update settles the hovered object, and LateUpdate works with it after moving the video on.
 * The hovered and pressed pointers do not own their objects, so DeleteObject and Reset clear them
 * before the objects go. Start begins a scene from an emptied state, while RunBoundScript borrows
 * the script engine and puts the earlier state back if the script neither waits nor shows text.
 */
#include "frontend/game_state_vn_stub.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "media/video/video_clip.h"
#include "world/map.h"

namespace {
// Without a script engine nothing waits, so the title can still be left.
bool ScriptIsWaiting()
{
    return gScriptEngine && (gScriptEngine->waitTimer > 0.0f || gScriptEngine->waitForVideo);
}

// Mouse buttons count only while the window has focus; the key test is left to AnyKeyPressed.
bool KeyOrClick(const InputState& input)
{
    if (input.AnyKeyPressed(false))
        return true;
    for (int button = 0; button < InputState::PolledButtons; ++button)
        if (input.hasFocus && input.mousePressed[button])
            return true;
    return false;
}

// The map keeps ownership of the picture. Null means no world, no map or no title texture, and
// Draw then falls back to the scene's objects.
const Texture* TitlePicture()
{
    if (!WorldState || !WorldState->map)
        return nullptr;
    return WorldState->map->titleTexture.get();
}

// The cast gives null when the controller found is not a button component, so callers must test
// the result.
VNButtonComponent* Clickable(VNObject& object)
{
    return dynamic_cast<VNButtonComponent*>(object.GetController("CONTROLLER:CLICKABLE"));
}
}  // namespace

GameStateVN::GameStateVN() = default;
GameStateVN::~GameStateVN() = default;

void GameStateVN::Update(float frameTime)
{
    // A stable sort keeps objects of equal depth in their earlier order, so they do not swap
    // places between frames. Draw relies on this order too.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const auto& a, const auto& b) { return CompareVNObjectDepth(a.get(), b.get()); });
    // Runs from the back, so an erased entry shifts only objects that were already checked.
    for (std::size_t i = objects.size(); i-- > 0;)
        if (objects[i]->removePending)
            DeleteObject(i);
    for (const auto& object : objects)
        object->Update(frameTime);
    // Found afresh after the updates; where several objects report the pointer, the first in depth
    // order wins.
    hovered = nullptr;
    for (const auto& object : objects)
        if (object->pointerState != 0) {
            hovered = object.get();
            break;
        }
}

// Removes one object, and its texture too if no other object's sprite shows it. The index must be
// valid, and later objects move down by one.
void GameStateVN::DeleteObject(std::size_t index)
{
    VNObject* object = objects[index].get();
    const sf::Texture* shown = object->sprite.getTexture();
    const bool shared = std::any_of(objects.begin(), objects.end(), [&](const auto& other) {
        return other.get() != object && other->sprite.getTexture() == shown;
    });
    // A texture that is not in the list, such as a finished video's, matches no entry and stays
    // alive.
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

void GameStateVN::LateUpdate(float frameTime)
{
    // The video goes first: one that ends in this frame no longer blocks the click handled next.
    AdvanceVideo(frameTime);
    HandleClicks();
    // A transition target other than 0 blocks this, so a second key press does not ask for the
    // level again while a transition is pending.
    if (titleShown && transitionTarget == 0 && !ScriptIsWaiting() && KeyOrClick(gRenderer->input))
        ChangeState(1, "");
    GameState::LateUpdate(frameTime);
}

// Plays the clip into its texture and, at the end, wakes the script that waited for it.
void GameStateVN::AdvanceVideo(float frameTime)
{
    if (!videoClip || !videoTexture)
        return;
    videoClip->Update(*videoTexture, frameTime);
    // Time is counted in frames here, and the end comes slightly early: a clip of 100 frames plays
    // on while time is below 98.9.
    if (videoClip->time + 0.1f < static_cast<float>(videoClip->frameCount) - 1.0f)
        return;
    videoClip.reset();
    // The "Video" object keeps showing the last frame until the scene hides it or resets.
    shownVideoTextures.push_back(std::move(videoTexture));
    if (gScriptEngine) {
        gScriptEngine->waitForVideo = false;
        gScriptEngine->continueRunning = true;
        gScriptEngine->waitTimer = 0.0f;
    }
}

// A click takes two steps: the press remembers the object, and the release acts only if the same
// object is still hovered. Releasing elsewhere cancels it. A playing video blocks new presses.
void GameStateVN::HandleClicks()
{
    const InputState& input = gRenderer->input;
    if (hovered && !videoClip && input.hasFocus && input.mousePressed[0]) {
        pressed = hovered;
        if (VNButtonComponent* clickable = Clickable(*pressed))
            clickable->pressed = true;
    }
    if (!input.mouseReleased[0])
        return;
    if (hovered && hovered == pressed) {
        VNButtonComponent* clickable = Clickable(*hovered);
        hovered = nullptr;
        if (clickable && clickable->pressed && gScriptEngine) {
            // The action and its arguments are copied first, because the called script may remove
            // the button that holds them.
            std::vector<std::string> call = {clickable->action};
            call.insert(call.end(), clickable->arguments.begin(), clickable->arguments.end());
            // Cleared before the call, so that a script which resets the scene or deletes objects
            // finds no press still pending.
            pressed = nullptr;
            gScriptEngine->Execute("call", std::move(call));
        }
    }
    pressed = nullptr;
}

void GameStateVN::Draw()
{
    gRenderer->PresentPostEffects();
    const Texture* title = titleShown ? TitlePicture() : nullptr;
    // An empty picture would make the scale below divide by zero.
    if (title && title->getSize().x > 0 && title->getSize().y > 0) {
        sf::RenderWindow& window = *gRenderer->window;
        sf::Sprite picture(*title);
        picture.setScale(static_cast<float>(window.getSize().x) / static_cast<float>(title->getSize().x),
                         static_cast<float>(window.getSize().y) / static_cast<float>(title->getSize().y));
        window.draw(picture);
    } else {
        for (const auto& object : objects)
            object->Draw();
    }
    // Drawn last, so the fade covers the title or the objects.
    GameState::Draw();
}

void GameStateVN::OnTransition()
{
    if (transitionTarget == 1) {
        if (WorldState && WorldState->map)
            WorldState->map->ReadMapFile(true);
        // Keeps the key or click that left the title from acting in the level as well.
        gRenderer->input.Reset(0.1f);
    }
    transitionTarget = 0;
}

void GameStateVN::Start(bool behind, const std::string& scene)
{
    // Must come before worldBehind is set, since Reset turns it off.
    Reset();
    worldBehind = behind;
    if (!gScriptEngine)
        return;
    gScriptEngine->currentScript.clear();
    gScriptEngine->runningLocals = nullptr;
    // Any other status leaves currentScene empty, as Reset left it.
    if (gScriptEngine->Run(scene) == 1)
        currentScene = scene;
}

void GameStateVN::RunBoundScript(const std::string& scriptName)
{
    if (!gScriptEngine)
        return;
    ScriptEngine& engine = *gScriptEngine;
    // Everything needed to undo the switch is copied before the script runs, as the script can
    // change all of it.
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
    engine.Run(scriptName);
    // The scene is still going on, so this state stays current and nothing is put back.
    if (textBoxShown || engine.waitTimer > 0.0f || engine.waitForVideo)
        return;

    engine.currentScript = previousScript;
    // The locals are looked up again by the script's name; an unknown or empty name must give
    // null, not a stale pointer.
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
    // With keepSounds set, the sounds are neither stopped nor released; the list below merely
    // forgets them.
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
    hovered = nullptr;
    pressed = nullptr;
    // Objects go before the textures that their sprites point to.
    objects.clear();
    textures.clear();
    shownVideoTextures.clear();
    deferredCommands.clear();
    deferredCommandLines.clear();
    music.Release();
    currentScene.clear();
    backgroundName = "none";
    worldBehind = false;
    titleShown = false;
    textBoxShown = false;
    textLineIndex = -1;
    fullText.clear();
    typedText.clear();
    typingPosition = 0.0f;
    // Comparing two readings of the count shows whether a Reset ran in between.
    ++resetCount;
}
