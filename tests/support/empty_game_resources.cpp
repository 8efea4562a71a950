#include "support/empty_game_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/log.h"
#include "support/files.h"

std::unique_ptr<GameResources> NewEmptyGameResources()
{
    // An empty data folder lacks pictures the store names in the log ("HUD/Numbers.png"); the log
    // is put back as it was, so that a test reads only what it caused.
    const bool logged = std::filesystem::exists(kLogFileName);
    const std::string log = LogText();
    testing::internal::CaptureStdout();
    auto store = std::make_unique<GameResources>();
    testing::internal::GetCapturedStdout();
    if (logged)
        WriteFileBytes(kLogFileName, log);
    else
        std::filesystem::remove(kLogFileName);
    return store;
}

void EmptyGameResources::Open(Settings& settings)
{
    gSettings = &settings;
    store_ = NewEmptyGameResources();
    gGameResources = store_.get();
}

void EmptyGameResources::Close()
{
    if (!store_)
        return;
    gGameResources = nullptr;
    store_.reset();
    gSettings = nullptr;
}
