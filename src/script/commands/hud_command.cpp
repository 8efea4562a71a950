#include <cmath>
#include <string>
#include <unordered_map>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "media/texture/inverted_mask.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/look_commands.h"
#include "script/script_engine.h"

namespace {
using Words = std::vector<std::string>;
using PictureTable = std::unordered_map<std::string, HudElement>;

float Number(const Words& arguments, size_t i)
{
    return TextToFloat(arguments[i]);
}

// The picture of the path, made a mask for the mask table; null when it does not load.
std::unique_ptr<Texture> LoadPicture(const std::string& path, bool mask)
{
    std::unique_ptr<Texture> texture = LoadTexture(DataFolder + path);
    if (texture && mask)
        MakeInvertedMask(texture.get());
    return texture;
}

// "image|mask NAME X Y SCALE PATH [LAYER]"; with fewer words the element goes. A place that is not
// finite (a script's 0/0) is refused: nothing could draw it, and a saved game could not hold it.
int32_t PlacePicture(PictureTable& table, const Words& arguments, bool mask)
{
    if (arguments.size() < 2)
        return 1;
    const std::string& name = arguments[1];
    const auto found = table.find(name);
    if (arguments.size() < 6) {
        if (found != table.end())
            table.erase(found);
        return 1;
    }
    const std::string& path = arguments[5];
    const bool hasLayer = arguments.size() > 6;
    const float x = Number(arguments, 2);
    const float y = Number(arguments, 3);
    const float scale = Number(arguments, 4);
    const float layer = hasLayer ? Number(arguments, 6) : 0.0f;
    if (!AllFinite({x, y, scale, layer}, std::string("hud ") + (mask ? "mask" : "image")))
        return 0;
    if (found == table.end()) {
        std::unique_ptr<Texture> texture = LoadPicture(path, mask);
        if (!texture)
            return 1;
        HudElement& element = table[name];
        element.texture = std::move(texture);
        element.path = path;
        element.layer = layer;
        element.x = x;
        element.y = y;
        element.scaleX = element.scaleY = scale;
        return 1;
    }
    // A repeat keeps its picture and autoscale mode; its layer is a whole number.
    HudElement& element = found->second;
    element.x = x;
    element.y = y;
    element.scaleX = element.scaleY = scale;
    element.originX = element.originY = 0.0f;
    element.rotation = 0.0f;
    element.layer = std::floor(layer);
    if (path == element.path)
        return 1;
    // A new picture that does not load leaves the old one with its own path, so that a saved game
    // names the picture that is shown.
    if (std::unique_ptr<Texture> texture = LoadPicture(path, mask)) {
        element.texture = std::move(texture);
        element.path = path;
    }
    return 1;
}

// "rotate", "scale", "origin" and "autoscale" act on the image and the mask of the name alike.
template <typename Change>
void ChangePictures(GameResources& store, const std::string& name, Change change)
{
    for (PictureTable* table : {&store.hudImages, &store.hudMasks})
        if (const auto found = table->find(name); found != table->end())
            change(found->second);
}

int32_t AutoscaleMode(const std::string& word)
{
    if (word == "width")
        return 1;
    if (word == "height")
        return 2;
    if (word == "off")
        return 3;
    return 0;
}

// "text NAME [TEXT [SIZE [X [Y [R G B [LAYER]]]]]]": the element starts again from the defaults. A
// size, place or layer that is not finite is refused, as for a picture; the element stays as it was.
int32_t SetText(GameResources& store, const Words& arguments)
{
    const size_t count = arguments.size();  // with the word "text"
    HudText text;
    if (count >= 3)
        text.text = arguments[2];
    if (count >= 4)
        text.size = Number(arguments, 3);
    if (count >= 5)
        text.x = Number(arguments, 4);
    if (count >= 6)
        text.y = Number(arguments, 5);
    if (count >= 9)
        text.colour = {TruncatedByte(Number(arguments, 6)), TruncatedByte(Number(arguments, 7)),
                       TruncatedByte(Number(arguments, 8)), 255};
    if (count >= 10)
        text.layer = Number(arguments, 9);
    if (!AllFinite({text.size, text.x, text.y, text.layer}, "hud text"))
        return 0;
    store.hudTexts[arguments[1]] = std::move(text);
    return 1;
}

void SetActive(const Words& arguments)
{
    if (!gSettings)
        return;
    if (arguments.size() < 2) {
        gSettings->hudShown = !gSettings->hudShown;
        return;
    }
    const float shown = std::floor(Number(arguments, 1));
    if (shown == 0.0f)
        gSettings->hudShown = false;
    if (shown == 1.0f)
        gSettings->hudShown = true;
}
}  // namespace

int32_t CmdHud(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("hud");
    const std::string word = RemoveCR(arguments[0]);
    if (word == "active") {
        SetActive(arguments);
        return 1;
    }
    if (!gGameResources)
        return 1;
    GameResources& store = *gGameResources;
    if (word == "image" || word == "mask")
        return PlacePicture(word == "mask" ? store.hudMasks : store.hudImages, arguments, word == "mask");
    // The counts below take the word itself in.
    const size_t count = arguments.size();
    if (word == "rotate") {
        if (count < 3)
            return NotEnoughParameters("hud rotate");
        const float angle = Number(arguments, 2);
        if (!AllFinite({angle}, "hud rotate"))
            return 0;
        ChangePictures(store, arguments[1], [angle](HudElement& element) { element.rotation = angle; });
    }
    if (word == "scale" || word == "origin") {
        if (count < 4)
            return NotEnoughParameters("hud " + word);
        const float x = Number(arguments, 2);
        const float y = Number(arguments, 3);
        if (!AllFinite({x, y}, "hud " + word))
            return 0;
        const bool scale = word == "scale";
        ChangePictures(store, arguments[1], [x, y, scale](HudElement& element) {
            (scale ? element.scaleX : element.originX) = x;
            (scale ? element.scaleY : element.originY) = y;
        });
    }
    if (word == "autoscale") {
        if (count < 3)
            return NotEnoughParameters("hud autoscale");
        const int32_t mode = AutoscaleMode(arguments[2]);
        ChangePictures(store, arguments[1], [mode](HudElement& element) { element.autoscale = mode; });
    }
    if (word == "text") {
        if (count < 2)
            return NotEnoughParameters("hud text");
        return SetText(store, arguments);
    }
    return 1;
}
