#include "support/empty_game_resources.h"

#include <gtest/gtest.h>

std::unique_ptr<GameResources> NewEmptyGameResources()
{
    testing::internal::CaptureStdout();
    auto store = std::make_unique<GameResources>();
    testing::internal::GetCapturedStdout();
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
