// A menu page's background: its picture, else the frames of its clip.
#pragma once

#include <memory>
#include <string>

#include "media/texture/texture.h"
#include "media/video/video_clip.h"

// The dimming overlay of pages without a background of their own and the main page's background
// when it has none: one black pixel at alpha 144. Made by the first MenuShade call, never freed.
extern Texture* MenuShadeTexture;
Texture& MenuShade();

struct PageArt {
    std::unique_ptr<Texture> picture;  // the background; a clip's frames are decoded into it
    std::unique_ptr<VideoClip> clip;   // loops

    // Names the page's art: DataFolder + "Menu/" + name + ".png", else the ".vid" clip of that name
    // when it is there, shown from its first frame. Nothing is read yet: a page picture takes as
    // much memory as a frame of the window, and most pages are never opened before the game starts.
    void Name(const std::string& name);
    // Reads the named art the first time a page needs it; a missing one stays empty, quietly.
    PageArt& Loaded();
    // Moves the clip on by dt into the picture; nothing without a clip.
    void Advance(float dt);

private:
    std::string pending_;  // the data path without extension, until it is read
};
