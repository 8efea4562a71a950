// The visual-novel state: scenes of pictures, buttons, click areas, labels, sounds, a clip and a
// typed text in its box that scripts build between or over levels, and a level's title picture.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map_trigger.h"

class InputState;
class Texture;
namespace sf {
class RenderWindow;
}
class VideoClip;
class VNObject;

// A world command that a scene issued while no level was built.
struct DeferredCommand {
    std::string command;
    std::vector<std::string> arguments;
    // The script that issued it (empty for none): the command runs in it again, so the
    // variables it writes ("player check") land among that script's and its errors name it.
    std::string script;
};

class GameStateVN : public GameState {
public:
    GameStateVN();
    // The tables only: the sound system may already be shut down, so no sound is touched.
    ~GameStateVN() override;

    // Once the world behind after it was asked to move on, then drops the objects waiting for
    // removal (a texture goes with the last object showing it), updates the others in depth
    // order and finds the one under the pointer.
    void Update(float frameTime) override;
    // Escape or START opens the menu unless a script waits; the clip's next frame (its end lets a
    // waiting script go on); an advance request starts the level from its title, completes the
    // typing, finishes the animations or runs the script on; a scene whose script is gone gives
    // way to the world; a press and release on one clickable object runs its procedure; typing.
    void LateUpdate(float frameTime) override;
    // The world behind (or a cleared frame), the title picture, else the objects, the text in its
    // box and the cursor; then the fade.
    void Draw() override;
    // Transition 1 reads the level being loaded, which makes the world current.
    void OnTransition() override;

    // Resets the state and runs the named script; a first run that went on (status 1) makes it
    // the current scene. worldBehind: the level stays visible behind the scene.
    void Start(bool worldBehind, const std::string& scene);

    // Runs the level's loop script as a scene over the world; afterwards the script, the state and
    // its fade that were current before come back, unless the script showed the text box or
    // waits.
    void RunBoundScript(const std::string& scriptName);

    // The scene as the block of a saved game, from "vnstate" to its "end" (no line end after it).
    std::string SaveState() const;
    // Rebuilds the scene on a reset state from a block's lines (without "end") that the save
    // reader's check accepted; a block that does not begin with "vnstate" restores nothing. The
    // block's script, when loaded, becomes the engine's current one with its locals.
    void LoadState(const std::vector<std::string>& lines);

    // A script's text as the box shows it: decoded, then wrapped to the box's width less its
    // margins, or to the window's without the box.
    sf::String SceneText(const std::string& text) const;

    // Keeps the command for the level build to run, with the script and line it came from.
    void DeferCommand(const std::string& command, const std::vector<std::string>& arguments)
    {
        deferredCommands.push_back({command, arguments, gScriptEngine ? gScriptEngine->currentScript : ""});
        deferredCommandLines.push_back(CurrentScriptLine);
    }

    // Clears what the scenes left behind: images, textures, the clip, objects, the deferred
    // commands, the scene's music and text, the title; stops and releases the scene's sounds
    // unless keepSounds is set (then they are only forgotten). The fade becomes 1, the target 0,
    // the scene "none". The text box picture, the text's colour and speed, the keep flags and the
    // last trigger stay.
    void Reset();

    // Scene operations of the script commands.
    // The texture of a declared image, loaded on first use; a load that failed stays an empty
    // entry, not tried again until the next reset. Null for an undeclared name.
    Texture* GetTexture(const std::string& name);
    // The first object of that name, in list order.
    VNObject* FindObject(const std::string& name);
    // A new object showing the image at the aligned place (ParseAlignment: words or whole numbers
    // on the 1280 x 720 screen), fading in when fadeSeconds is above 0; null without a texture.
    VNObject* ShowImage(const std::string& name, const std::string& xText, const std::string& yText, float scaleX,
                        float scaleY, float fadeSeconds);
    // Fades out (or at once marks for removal) every object of that name.
    void HideObject(const std::string& name, float fadeSeconds);
    // The "Video" object showing the clip's texture over the whole window.
    VNObject* ShowVideo();
    // A picture that runs "call ACTION ARGUMENTS..." when clicked; null without a texture.
    VNObject* AddButton(const std::string& name, const std::string& xText, const std::string& yText, float scaleX,
                        float scaleY, float fadeSeconds, const std::string& action,
                        const std::vector<std::string>& arguments);
    // An invisible clickable rectangle in window pixels.
    VNObject* AddClickArea(const std::string& name, float x, float y, float width, float height,
                           const std::string& action, const std::vector<std::string>& arguments);
    // A text at (x, y) window pixels; it remembers the running script's line that made it.
    VNObject* AddLabel(const std::string& name, const sf::String& text, float x, float y, float scaleX, float scaleY,
                       uint32_t characterSize, sf::Color colour);
    // Loads a named sound once; a failed load keeps nothing, so a later call tries again.
    void LoadSound(const std::string& name, const std::string& path);
    // Plays a named sound once at the listener and keeps its id; an unknown name plays nothing.
    // The ids of instances that no longer exist are dropped then.
    void PlaySound(const std::string& name, float volume, float pan);
    // Stops every instance of the named sound that still plays.
    void StopSound(const std::string& name);
    // Opens the clip (the old one goes) and shows its first frame; false when it did not open.
    bool PlayVideo(const std::string& path);

    // Parallel lists, in issue order; the map reader replays and empties them once the level is built.
    std::vector<DeferredCommand> deferredCommands;
    std::vector<int32_t> deferredCommandLines;
    // A saved game that a scene before its level asked for. The scene's first line runs inside the
    // level's load, which a load must not replace under itself: it loads at the next late update.
    std::string gameToLoad;
    int32_t resetCount = 0;  // how often Reset ran

    std::string currentScene = "none";  // the scene's script
    bool worldBehind = false;
    bool worldUpdated = true;   // the world behind had its one update; "player" clears it
    bool titleShown = false;    // the running level's title picture is shown until a key or click
    bool textBoxShown = false;  // a scene's text is in its box; a loop script stops at it
    bool keepSounds = false;    // "map return 2/3": the scene's sounds play on into the level

    // The scene started by a cell trigger asks to keep the trigger from firing again.
    bool keepTrigger = false;
    MapTrigger lastFiredTrigger{-1, 0, 0, 0};  // x -1: none

    // The scene.
    std::map<std::string, std::string> images;                 // name to full path
    std::map<std::string, std::unique_ptr<Texture>> textures;  // name to texture; null: did not load
    std::vector<std::unique_ptr<VNObject>> objects;            // drawn in order: the back first
    std::string backgroundName = "none";
    VNObject* hovered = nullptr;
    VNObject* pressed = nullptr;
    std::map<std::string, Sound*> sounds;                 // owned copies from LoadSound
    std::map<Sound*, std::vector<SoundId>> playedSounds;  // ids of what "play sound" started
    std::unique_ptr<VideoClip> videoClip;
    std::unique_ptr<Texture> videoTexture;
    // Textures of ended or replaced clips that a "Video" object may still show; freed at the reset.
    std::vector<std::unique_ptr<Texture>> shownVideoTextures;

    // The text box and its text.
    std::unique_ptr<Texture> textBoxTexture;  // kept across resets
    sf::String fullText;                      // the wrapped text of the last "text" line
    sf::String typedText;
    float typingPosition = 0.0f;
    float typingSpeed = 80.0f;  // characters per second
    sf::Color textColour = sf::Color::White;
    int32_t textLineIndex = -1;  // the running script's "text" line; -1 none

private:
    void DeleteObject(std::size_t index);
    // The "data" line's words: the background, the music, the text box and its text, the scene's
    // script, the hovered and pressed objects, the world behind.
    void LoadDataLine(std::vector<std::string> words, const std::string& scene);
    // True when the menu opened: the late update ends there.
    bool OpenMenuOnRequest(const InputState& input);
    // Loads the game a scene asked for; a refused one (its log line says why) lets the scene go on.
    void LoadAskedGame();
    // The clip's end: the script waiting for it goes on at once.
    void AdvanceVideo(float frameTime);
    void Advance();
    // Ends the animations the player may skip; true when one ended.
    bool FinishSkippable();
    void HandleClicks(const InputState& input);
    void TypeText(float frameTime);
    void DrawText(sf::RenderWindow& window);
};

// The player asks the scene to go on: a key (codes 0 to 99) or the fire button pressed with the
// window's focus, or pad A or B held; never F5 or F9, the quick save and load keys.
bool AdvanceRequested(const InputState& input);
