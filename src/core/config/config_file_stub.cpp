// Placeholder until the configuration-file reader lands: leaves every default in place.
#include "core/settings/settings.h"

void Settings::LoadSettings(const std::string&)
{
    uiScaleX = width / 1280.0f;
    uiScaleY = height / 720.0f;
}
