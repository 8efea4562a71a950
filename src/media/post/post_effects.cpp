#include "media/post/post_effects.h"

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "media/assets/loaders.h"

#include <GL/glew.h>

namespace {
void MakeTarget(sf::RenderTexture& target, sf::Sprite& sprite, unsigned width, unsigned height,
                const sf::ContextSettings& settings, bool smooth, float spriteScale)
{
    target.create(width, height, settings);
    target.clear(sf::Color::Black);
    target.setSmooth(smooth);
    target.setRepeated(false);
    sprite.setTexture(target.getTexture(), true);
    sprite.setScale(spriteScale, spriteScale);
}
}  // namespace

void PostEffects::Setup(sf::RenderWindow& window, const sf::ContextSettings& settings, float width, float height,
                        float scale, bool restoreStates)
{
    const unsigned fullWidth = static_cast<unsigned>(width * scale);
    const unsigned fullHeight = static_cast<unsigned>(height * scale);
    const unsigned halfWidth = static_cast<unsigned>(width * scale * 0.5f);
    const unsigned halfHeight = static_cast<unsigned>(height * scale * 0.5f);

    MakeTarget(brightTarget, brightSprite, fullWidth, fullHeight, settings, true, 0.5f);
    brightTarget.setActive(false);
    MakeTarget(halfTarget, halfSprite, halfWidth, halfHeight, settings, true, 2.0f);
    halfTarget.setActive(false);
    MakeTarget(sceneTarget, sceneSprite, fullWidth, fullHeight, settings, false, 1.0f);
    sceneTarget.setActive(true);
    active = true;

    // The 3D scene is drawn with raw GL at the scaled size. With restoreStates the viewport goes
    // into the window's saved states, which the frame loop restores before every frame.
    if (restoreStates)
        window.popGLStates();
    glViewport(0, 0, static_cast<GLsizei>(width * scale), static_cast<GLsizei>(height * scale));
    if (restoreStates)
        window.pushGLStates();

    if (!shadersLoaded) {
        const std::string folder = DataFolder + "Shaders/";
        LoadShader(fxaa, true, folder + "FXAA");
        LoadShader(blurV, true, folder + "BlurV");
        LoadShader(blurH, true, folder + "BlurH");
        LoadShader(brightPass, true, folder + "BrightPass");
        shadersLoaded = true;  // a shader that failed is not tried again: its pass draws unprocessed
    }
    blurV.setUniform("screenSizeY", height * scale * 0.2f);
    blurH.setUniform("screenSizeX", width * scale * 0.2f);
    fxaa.setUniform("screenSizeY", height * scale);
    fxaa.setUniform("screenSizeX", width * scale);
    brightPass.setUniform("intensity", gSettings->bloomintensity * 4.0f);
    additiveStates = sf::RenderStates(sf::BlendAdd);
}

void PostEffects::ActivateScene()
{
    sceneTarget.setActive(true);
}

void PostEffects::Present(sf::RenderWindow& window, float scale, bool bloomOn)
{
    sceneTarget.display();
    if (!active)
        return;
    // Each pass hands its shader to SFML's draw, which binds it (with its textures) for the draw
    // and unbinds it afterwards; a shader without program draws its pass unprocessed.
    const float k = 1.0f / scale;
    const bool fxaaOn = gSettings->fxaa && gSettings->posteffects;
    sceneSprite.setScale(k, k);
    window.draw(sceneSprite, fxaaOn ? sf::RenderStates(&fxaa) : sf::RenderStates::Default);

    if (bloomOn && gSettings->posteffects) {
        brightTarget.clear(sf::Color::Black);
        sceneSprite.setScale(1.0f, 1.0f);
        brightTarget.draw(sceneSprite, &brightPass);
        brightTarget.display();
        halfTarget.draw(brightSprite, &blurH);
        halfTarget.display();
        halfSprite.setScale(2.0f * k, 2.0f * k);
        sf::RenderStates added = additiveStates;
        added.shader = &blurV;
        window.draw(halfSprite, added);
    }
    // SFML left no program current; the engine's record says so too.
    Shader::bind(nullptr);
}
