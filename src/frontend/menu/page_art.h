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

    // DataFolder + "Menu/" + name + ".png", else the ".vid" clip of that name when it is there,
    // shown from its first frame.
    void Load(const std::string& name);
    // Moves the clip on by dt into the picture; nothing without a clip.
    void Advance(float dt);
};
