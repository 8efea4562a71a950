#pragma once
// A small game window for tests that need the renderer (run under Xvfb): makes the global
// renderer (and the global settings when none are set) and removes what it made afterwards.
#include "media/renderer/window_settings.h"

class TestRenderer {
public:
    explicit TestRenderer(WindowSettings settings = {}, int width = 320, int height = 180);
    ~TestRenderer();
    TestRenderer(const TestRenderer&) = delete;
    TestRenderer& operator=(const TestRenderer&) = delete;

private:
    bool madeSettings_ = false;  // settings a test set up itself stay its own to remove
};
