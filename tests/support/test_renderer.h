#pragma once
// A small game window for tests that need the renderer (run under Xvfb): makes the global
// settings and renderer and removes both afterwards.
#include "media/renderer/window_settings.h"

class TestRenderer {
public:
    explicit TestRenderer(WindowSettings settings = {}, int width = 320, int height = 180);
    ~TestRenderer();
    TestRenderer(const TestRenderer&) = delete;
    TestRenderer& operator=(const TestRenderer&) = delete;
};
