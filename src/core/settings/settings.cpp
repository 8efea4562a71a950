/*
 * Runs both loaders during construction; gSettings is not assigned here.
 */
#include "core/settings/settings.h"

Settings* gSettings = nullptr;

Settings::Settings(const std::string& configPath)
{
    LoadSettings(configPath);
    LoadDatabase();
}
