// The one game window with its OpenGL context, the camera, the fixed GL state and the
// per-frame event pump that feeds the input state.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/input/input_state.h"
#include "media/post/post_effects.h"
#include "media/renderer/camera.h"
#include "media/renderer/window_settings.h"

class Renderer {
public:
    // Opens the window; when the window, its context or the GL functions are not usable,
    // IsUsable() is false and the caller ends the program.
    Renderer(int32_t width, int32_t height, WindowSettings settings);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    bool IsUsable() const { return usable_; }

    // The options menu's "apply": a new window only when size or fullscreen changed.
    void RecreateWindow();
    // Clears the frame (into the scene target while post effects are active) and sets the fog.
    void BeginFrame();
    // Window events, input, projection, view transform and the frame's fixed lights.
    void PumpEvents();
    void SetupPostEffects(float width, float height, bool restoreStates);
    // Ends the 3D part of a frame and saves SFML's GL states, which the loop restores. The post
    // effects draw the scene onto the window only when it is seen: shown false (a fade or a clear
    // covers the whole window) skips their passes, whose first draw also waits for the GL driver
    // to build their pipelines.
    void PresentPostEffects(bool shown = true);

    InputState input;
    Vector3 cameraPosition{0.0f, 0.0f, 0.0f};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    Vector3 forward{0.0f, 0.0f, 0.0f};
    Vector3 right{0.0f, 0.0f, 0.0f};
    float nearPlane = 1.0f;
    float farPlane = 10000.0f;
    float fov = 75.0f;
    float aspect = 16.0f / 9.0f;
    uint8_t mouseLookSuspended = 0;  // a sequence drives the camera
    uint8_t sequenceCamera = 0;      // the sequence camera mover owns the camera
    uint8_t spriteLines = 0;         // sprites, decals and particles drawn as lines
    std::unique_ptr<sf::RenderWindow> window;
    WindowSettings windowSettings;
    PostEffects post;
    std::vector<std::unique_ptr<sf::RenderTexture>> shadowTargets;
    uint8_t bloomOn = 0;
    uint8_t perPixelLightingActive = 0;
    float interfaceScale = 1.0f;
    uint8_t postEffectsOn = 0;
    float spotAngleBase = 60.0f;
    float ambientBrightness = 0.0f;
    float shadowMinAlpha = 0.0f;
    sf::ContextSettings contextSettings;

private:
    bool OpenWindow(int32_t width, int32_t height);
    void ApplyFixedGLState();
    void UpdateInterfaceScale(int32_t width);

    bool usable_ = false;
};

extern Renderer* gRenderer;

// The running level's view zoom (percent of the field of view taken away), read by every event
// pump; no value while no level runs, and the field of view then stays as it is. The game installs
// the source when it makes its world state; until then there is no level.
using LevelZoomSource = std::optional<float> (*)();
void SetLevelZoomSource(LevelZoomSource source);
