/*
 * Plays the credits: first the pictures one by one, each fading in, holding and fading out, then
 * the video clips. Load fills both lists, Step moves the current item on, and Draw shows it
 * without changing anything. Two indexes mark the position, and once both have passed their lists
 * Step and Draw return false.
 */
#include "frontend/menu/credits.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

#include "core/pack/data_pack.h"
#include "core/vars/numbers.h"
#include "media/assets/loaders.h"

namespace {
// A picture fades in over 2 s, holds 2 s and fades out over 2 s.
constexpr float kFadeSpeed = 0.5f;
// Frames of 0.05 s and longer do not move the pictures on: a stall would skip them.
constexpr float kSlowestFrameRate = 20.0f;
constexpr int kCreditsFiles = 10;
}  // namespace

// Fills the window without keeping the proportions: an 800x600 texture in a 1600x900 window is
// scaled by 2 and 1.5. An empty texture is skipped, as its size is a divisor.
void DrawStretched(sf::RenderWindow& window, const sf::Texture& texture, sf::Color tint)
{
    const sf::Vector2u size = texture.getSize();
    if (size.x == 0 || size.y == 0)
        return;
    sf::Sprite sprite(texture);
    const sf::Vector2f windowSize(window.getSize());
    sprite.setScale(windowSize.x / static_cast<float>(size.x), windowSize.y / static_cast<float>(size.y));
    sprite.setColor(tint);
    window.draw(sprite);
}

void Credits::Load()
{
    // A missing number does not end the search, and a number may supply a picture, a clip or both.
    for (int n = 1; n <= kCreditsFiles; ++n) {
        const std::string base = DataFolder + "Titles/Authors" + FloatToText(static_cast<float>(n), 10);
        if (auto image = LoadTexture(base + ".png"))
            images.push_back(std::move(image));
        if (auto clip = VideoClip::Open(base + ".vid")) {
            // A looping clip might never reach the end time that StepClip waits for.
            clip->loop = false;
            clips.push_back(std::move(clip));
        }
    }
}

// Moves both indexes past their lists, which is the same state as having played everything.
void Credits::Skip()
{
    imageIndex = images.size();
    clipIndex = clips.size();
}

bool Credits::Step(float dt)
{
    if (imageIndex < images.size()) {
        StepImage(dt);
        return true;
    }
    if (clipIndex < clips.size()) {
        StepClip(dt);
        return true;
    }
    return false;
}

// Fade falls from 1 to 0 while the picture appears and on to -1 while it holds, then climbs from 0
// to 1 as it disappears.
void Credits::StepImage(float dt)
{
    // A frame of 0.04 s gives a rate of 25 and passes, moving fade by 0.02.
    if (!(1.0f / dt > kSlowestFrameRate))
        return;
    const float step = dt * kFadeSpeed;
    if (!fadingOut) {
        fade -= step;
        if (fade <= -1.0f) {
            // The jump from -1 to 0 cannot be seen, because ImageAlpha gives 255 for both.
            fade = 0.0f;
            fadingOut = true;
        }
        return;
    }
    fade += step;
    if (fade >= 1.0f) {
        // The next picture starts from here, fully transparent.
        fade = 1.0f;
        fadingOut = false;
        ++imageIndex;
    }
}

// A finished clip uses up one call just to move the index; the next clip's first update comes with
// the following call.
void Credits::StepClip(float dt)
{
    VideoClip& clip = *clips[clipIndex];
    if (clip.time >= static_cast<float>(clip.frameCount)) {
        ++clipIndex;
        // The next clip has a size of its own: its first update makes its texture.
        clipTexture.reset();
        return;
    }
    if (clipTexture)
        clip.Update(*clipTexture, dt);
    else
        clipTexture = clip.Update(dt);
}

int Credits::ImageAlpha() const
{
    // A fade of 1 gives 0, 0.25 gives 191, and the negative values of the hold are clamped to give
    // 255.
    return static_cast<int>(255.0f - 255.0f * std::clamp(fade, 0.0f, 1.0f));
}

bool Credits::Draw(sf::RenderWindow& window) const
{
    if (imageIndex < images.size()) {
        DrawStretched(window, *images[imageIndex], sf::Color(255, 255, 255, static_cast<sf::Uint8>(ImageAlpha())));
        return true;
    }
    if (clipIndex < clips.size()) {
        // Between clips there is no texture yet; nothing is drawn, but the credits still count as
        // running.
        if (clipTexture)
            DrawStretched(window, *clipTexture);
        return true;
    }
    return false;
}
