// The timed status message of the heads-up display.
#include "core/settings/settings.h"
#include "core/text/wrap_text.h"
#include "definitions/store/game_resources.h"
#include "world/map.h"

void Map::ShowMessage(const sf::String& text, float seconds)
{
    ShowMessage(text, seconds, gGameResources ? gGameResources->hudText.getFont() : nullptr);
}

void Map::ShowMessage(const sf::String& text, float seconds, const sf::Font* wrapFont)
{
    if (text != lastStatusText) {
        sf::String wrapped = text;
        if (wrapFont && gSettings && gGameResources)
            WrapText(wrapped, static_cast<int>(gSettings->width * 0.8f), *wrapFont,
                     gGameResources->hudText.getCharacterSize());
        statusText = wrapped;
        lastStatusText = wrapped;
    } else {
        // The same message again: shown anew even when it had run out.
        statusText = lastStatusText;
    }
    statusTime = seconds;
}
