/*
 * Parses the animation list into a map that is looked up by the path of an animation's first
 * frame. Each line is cut at ':' into frame names and a speed: "lava1 lava2:8" is stored under
 * ".../lava1.png" with the frames "lava1.png" and "lava2.png" at speed 8.
 */
#include "definitions/textures/animated_textures.h"

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "core/vars/numbers.h"
#include "definitions/common/content_problems.h"

std::map<std::string, AnimatedTexture> ReadAnimatedTextures()
{
    std::map<std::string, AnimatedTexture> animations;
    DataText file;
    if (!file.Open(DataFolder + "Animations.dat")) {
        ContentProblems("Animations.dat").InFile("missing; no tile texture is animated");
        return animations;
    }
    while (!file.Stream().eof()) {
        std::string line;
        if (!file.ReadLine(line))
            line.clear();
        const std::string clean = CleanLine(line);
        if (IsNoneValue(clean))
            continue;

        int parts = 0;
        const Tokens halves = Tokenize(clean, ':', parts);
        // Starts with the default speed of 4, which stays when the line has no ':' part.
        AnimatedTexture animation;
        // A speed that is no number logs the conversion message and gives 0.
        if (parts >= 2)
            animation.speed = TextToFloat(halves[1]);

        int count = 0;
        const Tokens words = Tokenize(halves[0], ' ', count);
        // A single name has nothing to alternate with, so such a line makes no entry.
        if (count < 2)
            continue;
        for (const std::string& word : words)
            animation.frames.push_back(word + ".png");
        animations[DataFolder + "Textures/" + words[0] + ".png"] = std::move(animation);
    }
    return animations;
}
