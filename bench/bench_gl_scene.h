#pragma once
// What a benchmark that makes level records needs around it: a work folder of its own, the display
// facts, a GL context and settings read from the folder's "Config.ini" standing in as gSettings.
// Without a display the scene is not ready and the benchmark skips with a hint.
#include <benchmark/benchmark.h>

#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/fake_display.h"
#include "support/files.h"

class BenchGlScene {
public:
    explicit BenchGlScene(benchmark::State& state)
    {
        if (!gl_.Ready())
            state.SkipWithError("no GL context (run under Xvfb)");
        gSettings = &settings;
    }
    ~BenchGlScene() { gSettings = nullptr; }
    BenchGlScene(const BenchGlScene&) = delete;
    BenchGlScene& operator=(const BenchGlScene&) = delete;

    bool Ready() const { return gl_.Ready(); }

private:
    ScopedWorkDir dir_;
    ScopedDisplayFacts display_;
    GlScope gl_;

public:
    Settings settings{"Config.ini"};
};
