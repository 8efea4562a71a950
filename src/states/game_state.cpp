#include "states/game_state.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include "core/settings/settings.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"

GameState* CurrentGameState = nullptr;
GameStateMenu* MenuState = nullptr;
GameStateVN* VNState = nullptr;
GameState3D* WorldState = nullptr;

namespace {
// A full fade takes a third of a second of frame time.
constexpr float kFadeSpeed = 3.0f;

sf::Uint8 FadeAlpha(float fade)
{
    return static_cast<sf::Uint8>(static_cast<int>(fade * 255.0f));
}

// The overlay is a window-sized rectangle at the origin, drawn through the current view: with the
// window's default view it covers exactly the window.
bool ViewShowsWholeWindow(const sf::RenderWindow& window)
{
    const sf::View& view = window.getView();
    const sf::Vector2f size(window.getSize());
    return view.getSize() == size && view.getCenter() == size / 2.0f && view.getRotation() == 0.0f
           && view.getViewport() == sf::FloatRect(0.0f, 0.0f, 1.0f, 1.0f);
}
}  // namespace

GameState::~GameState()
{
    music.Release();
}

void GameState::Update(float) {}
void GameState::ReservedHook(int32_t) {}
void GameState::OnTransition() {}

void GameState::ChangeState(int32_t target, const std::string& argument)
{
    transitionTarget = target;
    transitionArgument = argument;
}

void GameState::LateUpdate(float frameTime)
{
    if (gSettings)
        ApplyMasterVolumes(gSettings->music, gSettings->sounds);
    StepFade(frameTime);
    if (music.restartWhenEnded && music.Exists() && !music.IsPlaying()) {
        std::string path = music.path;
        music.Play(path);
        music.Resume();
    }
}

void GameState::StepFade(float frameTime)
{
    if (transitionTarget != 0) {
        if (fade <= 1.0f)
            fade += frameTime * kFadeSpeed;
        if (fade >= 1.0f) {
            fade = 1.0f;
            OnTransition();
        }
        return;
    }
    if (fade >= 0.0f) {
        fade -= frameTime * kFadeSpeed;
        if (fade <= 0.0f)
            fade = 0.0f;
    }
}

bool PadStartPressed(const InputState& input)
{
    return (input.padState.buttons & PadButton::Start) && !(input.previousPadState.buttons & PadButton::Start);
}

bool GameState::FadeHidesWindow() const
{
    return FadeAlpha(fade) == 255 && ViewShowsWholeWindow(*gRenderer->window);
}

void GameState::Draw()
{
    sf::RenderWindow& window = *gRenderer->window;
    // A fully black fade over the whole window leaves the pixels a clear to black leaves. A clear
    // needs no drawing pipeline, which a software GL driver is slow to build the first time, and
    // every state starts faded out: the first frame comes without that wait.
    if (FadeHidesWindow()) {
        window.clear(sf::Color::Black);
        return;
    }
    sf::RectangleShape overlay(sf::Vector2f(window.getSize()));
    overlay.setFillColor(sf::Color(0, 0, 0, FadeAlpha(fade)));
    window.draw(overlay);
}
