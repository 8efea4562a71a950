// The scene operations that the visual-novel script commands call.
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

#include "core/settings/settings.h"
#include "core/text/alignment.h"
#include "core/text/wrap_text.h"
#include "definitions/store/game_resources.h"
#include "frontend/display_text.h"
#include "frontend/game_state_vn.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_object.h"
#include "media/assets/loaders.h"
#include "media/renderer/renderer.h"
#include "media/video/video_clip.h"

namespace {
// The window's size as it is now; the settings' while there is no window.
sf::Vector2f WindowSize()
{
    if (gRenderer && gRenderer->window) {
        const sf::Vector2u size = gRenderer->window->getSize();
        return {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    return {gSettings->width, gSettings->height};
}
}  // namespace

sf::String GameStateVN::SceneText(const std::string& text) const
{
    sf::String shown = DecodeUtf8Text(text);
    if (!gGameResources || !gGameResources->cutsceneText.getFont())
        return shown;
    const int width = textBoxShown && textBoxTexture ? static_cast<int>(textBoxTexture->getSize().x) - 40
                                                     : static_cast<int>(gSettings->width) - 20;
    WrapText(shown, width, *gGameResources->cutsceneText.getFont(), gGameResources->cutsceneText.getCharacterSize());
    return shown;
}

Texture* GameStateVN::GetTexture(const std::string& name)
{
    if (const auto loaded = textures.find(name); loaded != textures.end())
        return loaded->second.get();
    const auto declared = images.find(name);
    if (declared == images.end())
        return nullptr;
    std::unique_ptr<Texture> texture = LoadTexture(declared->second);
    if (texture && gSettings && gSettings->textureinterpolation)
        texture->setSmooth(true);
    return (textures[name] = std::move(texture)).get();
}

VNObject* GameStateVN::FindObject(const std::string& name)
{
    const auto found =
        std::find_if(objects.begin(), objects.end(), [&](const auto& object) { return object->name == name; });
    return found == objects.end() ? nullptr : found->get();
}

VNObject* GameStateVN::ShowImage(const std::string& name, const std::string& xText, const std::string& yText,
                                 float scaleX, float scaleY, float fadeSeconds)
{
    Texture* texture = GetTexture(name);
    if (!texture)
        return nullptr;
    auto object = std::make_unique<VNObject>();
    object->name = name;
    object->sprite.setTexture(*texture, true);
    const sf::Vector2f place = ParseAlignment(*texture, xText, yText, scaleX, scaleY);
    object->x = place.x;
    object->y = place.y;
    object->sprite.setScale(scaleX, scaleY);
    if (fadeSeconds > 0.0f)
        object->AddController(new VNFadeComponent(0.0f, 1.0f, fadeSeconds));
    objects.push_back(std::move(object));
    return objects.back().get();
}

void GameStateVN::HideObject(const std::string& name, float fadeSeconds)
{
    for (const auto& object : objects) {
        if (object->name != name)
            continue;
        if (fadeSeconds > 0.0f)
            object->AddController(new VNFadeComponent(1.0f, 0.0f, fadeSeconds));
        else
            object->removePending = true;
    }
    if (backgroundName == name)
        backgroundName = "none";
}

VNObject* GameStateVN::ShowVideo()
{
    auto object = std::make_unique<VNObject>();
    object->name = "Video";
    if (videoTexture) {
        object->sprite.setTexture(*videoTexture, true);
        // Clips of image frames name no size of their own: their pictures give it.
        const sf::Vector2u picture = videoTexture->getSize();
        const float width =
            videoClip && videoClip->width > 0 ? static_cast<float>(videoClip->width) : static_cast<float>(picture.x);
        const float height =
            videoClip && videoClip->height > 0 ? static_cast<float>(videoClip->height) : static_cast<float>(picture.y);
        const sf::Vector2f window = WindowSize();
        if (width > 0.0f && height > 0.0f)
            object->sprite.setScale(window.x / width, window.y / height);
    }
    if (videoClip && videoClip->frameRate > 0.0f && videoClip->frameCount > 0)
        object->AddController(new VNFadeComponent(0.0f, 1.0f, 0.3f));
    objects.push_back(std::move(object));
    return objects.back().get();
}

VNObject* GameStateVN::AddButton(const std::string& name, const std::string& xText, const std::string& yText,
                                 float scaleX, float scaleY, float fadeSeconds, const std::string& action,
                                 const std::vector<std::string>& arguments)
{
    VNObject* object = ShowImage(name, xText, yText, scaleX, scaleY, fadeSeconds);
    if (object)
        object->AddController(new VNButtonComponent(action, arguments));
    return object;
}

VNObject* GameStateVN::AddClickArea(const std::string& name, float x, float y, float width, float height,
                                    const std::string& action, const std::vector<std::string>& arguments)
{
    auto object = std::make_unique<VNObject>();
    object->name = name;
    object->x = x;
    object->y = y;
    object->AddController(new VNCAreaComponent(x, y, width, height, action, arguments));
    objects.push_back(std::move(object));
    return objects.back().get();
}

VNObject* GameStateVN::AddLabel(const std::string& name, const sf::String& text, float x, float y, float scaleX,
                                float scaleY, uint32_t characterSize, sf::Color colour)
{
    auto object = std::make_unique<VNObject>();
    object->name = name;
    object->x = x;
    object->y = y;
    auto* label = new VNLabelComponent({scaleX, scaleY}, text, characterSize, colour);
    // The "label" line itself: the running script already points past it. From outside a script
    // (the console) there is no line to find the text again.
    const Script* script = gScriptEngine ? gScriptEngine->FindScript(gScriptEngine->currentScript) : nullptr;
    if (script)
        label->scriptLine = script->nextLine - 1;
    object->AddController(label);
    objects.push_back(std::move(object));
    return objects.back().get();
}

void GameStateVN::LoadSound(const std::string& name, const std::string& path)
{
    if (sounds.count(name) != 0)
        return;
    if (Sound* sound = ::LoadSound(path))
        sounds[name] = sound;
}

void GameStateVN::PlaySound(const std::string& name, float volume, float pan)
{
    const auto found = sounds.find(name);
    if (found == sounds.end())
        return;
    std::vector<SoundId>& ids = playedSounds[found->second];
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](SoundId id) { return !IsSoundIdValid(id); }), ids.end());
    ids.push_back(PlaySounds(found->second, false, volume, pan, 0.0f, 0.0f, 0.0f, 256.0f, 0.5f, 0, 0.9f));
}

void GameStateVN::StopSound(const std::string& name)
{
    const auto found = sounds.find(name);
    if (found == sounds.end())
        return;
    const auto played = playedSounds.find(found->second);
    if (played == playedSounds.end())
        return;
    for (const SoundId id : played->second)
        StopSoundById(id);
}

bool GameStateVN::PlayVideo(const std::string& path)
{
    if (videoTexture)
        shownVideoTextures.push_back(std::move(videoTexture));
    videoClip = VideoClip::Open(path);
    if (!videoClip)
        return false;
    videoClip->loop = false;
    videoTexture = videoClip->Update(0.001f);
    return true;
}
