/*
 * Swaps the global settings pointer for the object's lifetime, and keeps one shared instance for
 * benchmarks.
 */
#include "support/demo_data.h"

#include "platform/gl/gl_scope.h"

DemoData::DemoData() : savedSettings_(gSettings)
{
    gSettings = &settings_;
}

DemoData::~DemoData()
{
    gSettings = savedSettings_;
}

DemoData& DemoForWholeRun()
{
    struct Run {
        DemoData data;
        GlScope gl;
    };
    static Run* run = new Run();
    return run->data;
}
