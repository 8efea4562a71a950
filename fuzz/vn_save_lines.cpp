// Saved-scene lines into the visual-novel object and controller readers, then a few updates, a
// draw and a save of what was read; the same bytes into the display text decoder.
// Needs a display: the objects' textures and drawing want a GL context (run under Xvfb).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "core/settings/settings.h"
#include "frontend/display_text.h"
#include "frontend/vn/vn_controller_lines.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/renderer/renderer.h"
#include "quiet_log.h"

namespace {

// A picture for every other object, so that buttons and moves meet both cases.
const sf::Texture& Picture()
{
    static sf::Texture picture = [] {
        sf::Image image;
        image.create(90, 30, sf::Color::White);
        sf::Texture texture;
        texture.loadFromImage(image);
        return texture;
    }();
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SendLogToDevNull();
    gSettings = new Settings("Config.ini");
    gRenderer = new Renderer(64, 64, WindowSettings{});
    if (!gRenderer->IsUsable())
        std::abort();  // no display: run it under Xvfb
    gRenderer->input.blockTimer = 0.0f;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (DecodeUtf8Text(bytes).getSize() > kDisplayTextLimit)
        std::abort();

    std::vector<std::unique_ptr<VNObject>> objects;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("object", 0) == 0) {
            auto object = std::make_unique<VNObject>();
            const bool accepted = object->Load(line);
            if (accepted != IsVNObjectLine(line))
                std::abort();
            if (!accepted)
                continue;
            if (objects.size() % 2 == 0)
                object->sprite.setTexture(Picture());
            objects.push_back(std::move(object));
        } else if (!objects.empty()) {
            const std::size_t before = objects.back()->controllers.size();
            const bool accepted = AddVNControllerFromLine(*objects.back(), line) != nullptr;
            if (accepted != IsVNControllerLine(line) || objects.back()->controllers.size() != before + accepted)
                std::abort();
        }
    }

    // The pointer over the first picture, a click released on it, and frames of several lengths.
    gRenderer->input.virtualCursor = {10.0f, 10.0f};
    gRenderer->input.mouseReleased[0] = size % 3 == 0;
    for (const float dt : {0.0f, 1.0f / 60.0f, 0.5f, 2.0f})
        for (const auto& object : objects)
            object->Update(dt);
    for (const auto& object : objects) {
        object->Draw();
        object->Save();
    }
    return 0;
}
