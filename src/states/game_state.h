// The game states the frame loop drives: the base with its fade and pending transition,
// the running level (GameState3D) and the menu (GameStateMenu).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "media/sound/state_music.h"

class Map;
class CollisionWorld;
class Menu;
class GameStateVN;

class GameState {
public:
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    virtual ~GameState();

    virtual void Update(float frameTime);
    virtual void ReservedHook(int32_t);
    // Volumes, then the fade toward the pending transition, then the music restart.
    virtual void LateUpdate(float frameTime);
    // The black fade overlay over the whole window.
    virtual void Draw();
    // True while the fade is fully black and the window shows the whole of it: nothing drawn
    // beneath would be seen.
    bool FadeHidesWindow() const;
    // Stores the transition; the fade runs in the late updates while this state is current.
    virtual void ChangeState(int32_t target, const std::string& argument);
    virtual void OnTransition();

    float fade = 1.0f;             // 1 fully black, 0 fully visible
    int32_t transitionTarget = 0;  // 0 none
    std::string transitionArgument;
    StateMusic music;
    bool inputReset = true;  // world only: reading a map file resets the input

protected:
    void StepFade(float frameTime);
};

class GameState3D : public GameState {
public:
    explicit GameState3D(std::unique_ptr<CollisionWorld> collisionWorld);
    ~GameState3D() override;

    void Update(float frameTime) override;
    void LateUpdate(float frameTime) override;
    void Draw() override;
    void OnTransition() override;

    bool consoleOpen = false;
    std::string consoleLine;
    std::string mapFilePath;
    int32_t currentLevel = 0;
    int32_t pendingLevel = -1;
    std::unique_ptr<Map> map;  // null while no level runs
    std::unique_ptr<CollisionWorld> collisionWorld;

private:
    // Returns true when the late update must end this frame (quick save, load or pause).
    bool HandleLevelKeys();
    void HandleLevelRequest();
    void DrawCheatCodes();
    void DrawConsole();
};

class GameStateMenu : public GameState {
public:
    explicit GameStateMenu(std::unique_ptr<Menu> menu);
    ~GameStateMenu() override;

    void Update(float frameTime) override;
    void LateUpdate(float frameTime) override;
    void Draw() override;
    void OnTransition() override;

    std::unique_ptr<Menu> menu;
    GameState* returnTo = nullptr;  // the state that "resume" makes current again

private:
    void StartNewGame();
    void Resume();
    void LoadSelectedSave();
};

// The state the frame loop runs, and the one menu, visual-novel and world state.
extern GameState* CurrentGameState;
extern GameStateMenu* MenuState;
extern GameStateVN* VNState;
extern GameState3D* WorldState;

// The zoom of the running level's player (0 without a player), none while no level runs: the
// renderer's field of view follows it.
std::optional<float> RunningLevelZoom();

// Seek on WorldState's music, when the world has one.
void SeekWorldMusic(std::uint64_t frame);

// Makes the menu current at once, on its main page, with its music.
void OpenMenu();

class InputState;
// START counts once per press, like a key: tested as held it would pause and resume
// over and over while the button stays down.
bool PadStartPressed(const InputState& input);
