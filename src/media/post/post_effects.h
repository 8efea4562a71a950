#pragma once
// The post-effect chain the Renderer holds: while it is active the 3D scene is drawn into an
// off-screen target at the render scale, then copied to the window, through FXAA when "fxaa" and
// "posteffects" are on, with bloom (bright pass, horizontal and vertical blur, added onto the
// window) when it was on at start-up. Main thread only.
#include "media/shader/shader.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

class PostEffects {
public:
    // Makes or remakes the three targets for a window of width x height at render scale `scale`
    // with the window's context settings, and sets the viewport to the scaled size (on the
    // window's saved GL states when restoreStates, else on the scene target). The first call
    // loads "Shaders/FXAA", "Shaders/BlurV", "Shaders/BlurH" and "Shaders/BrightPass" (fragment
    // only) under DataFolder; every call sets their uniforms ("bloomintensity" for the bright pass).
    void Setup(sf::RenderWindow& window, const sf::ContextSettings& settings, float width, float height, float scale,
               bool restoreStates);

    // The start of a frame while active: the scene target becomes the place the 3D scene is drawn into.
    void ActivateScene();

    // The end of the 3D part of a frame: finishes the scene, saves the window's GL states (the
    // frame loop restores them) and, while active, draws the scene onto the window at 1 / scale,
    // through FXAA when "fxaa" and "posteffects" are on, then adds bloom when bloomOn (the
    // Renderer's flag from start-up) and "posteffects" are on.
    void Present(sf::RenderWindow& window, float scale, bool bloomOn);

    // Set by the first Setup and never cleared: from then on every frame goes through the scene target.
    bool active = false;
    bool shadersLoaded = false;

    sf::RenderTexture sceneTarget;
    sf::RenderTexture brightTarget;
    sf::RenderTexture halfTarget;
    sf::Sprite sceneSprite;
    sf::Sprite brightSprite;
    sf::Sprite halfSprite;
    Shader blurV;
    Shader blurH;
    Shader brightPass;
    Shader fxaa;
    sf::RenderStates additiveStates;
};
