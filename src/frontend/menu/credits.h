// The credits the menu plays once after start-up, before it builds: the pictures
// "Titles/Authors1.png" to "Authors10.png", each faded in, held and faded out over 6 s, then the
// clips "Titles/Authors1.vid" to "Authors10.vid", each played once. Nothing skips them but "-map".
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "media/texture/texture.h"
#include "media/video/video_clip.h"

namespace sf {
class RenderWindow;
}

class Credits {
public:
    // Whatever of the ten pictures and ten clips is there, in order of number.
    void Load();
    bool Done() const { return imageIndex >= images.size() && clipIndex >= clips.size(); }
    void Skip();
    // Moves the credits on by dt; false once they are done (the update may go on to other work).
    bool Step(float dt);
    // The picture or clip frame now showing, stretched over the window; false once they are done.
    bool Draw(sf::RenderWindow& window) const;
    // The opacity of the picture now showing.
    int ImageAlpha() const;

    std::vector<std::unique_ptr<Texture>> images;
    std::vector<std::unique_ptr<VideoClip>> clips;  // not looping
    std::unique_ptr<Texture> clipTexture;           // the current clip's frame, after its first update
    std::size_t imageIndex = 0;
    std::size_t clipIndex = 0;
    float fade = 1.0f;  // 1 hidden, 0 to -1 fully shown
    bool fadingOut = false;

private:
    void StepImage(float dt);
    void StepClip(float dt);
};

// Draws the texture over the whole window, tinted.
void DrawStretched(sf::RenderWindow& window, const sf::Texture& texture, sf::Color tint = sf::Color::White);
