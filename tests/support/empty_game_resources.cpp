#include "support/empty_game_resources.h"

#include <gtest/gtest.h>

void EmptyGameResources::Open(Settings& settings)
{
    gSettings = &settings;
    testing::internal::CaptureStdout();
    store_ = std::make_unique<GameResources>();
    testing::internal::GetCapturedStdout();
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
