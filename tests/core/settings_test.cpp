/*
 * Builds Settings in a scoped working folder with no Config.ini written to it and a faked display,
 * so the values checked are the built-in defaults and not those of the machine running the test.
 */
#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "support/fake_display.h"
#include "support/files.h"

namespace {

TEST(Settings, WithoutFilesHoldsTheDefaults)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;  // a display that offers 1280 x 720, without a screen
    const Settings s("Config.ini");
    EXPECT_FLOAT_EQ(s.gravity, 970.0f);
    EXPECT_TRUE(s.aiEnabled);
    EXPECT_FALSE(s.cheatKeys);
    EXPECT_EQ(s.shadowsize, 128);
    EXPECT_EQ(s.shadowsnumber, 4);
    EXPECT_FLOAT_EQ(s.fov, 75.0f);
    EXPECT_FLOAT_EQ(s.width, 1280.0f);
    EXPECT_FLOAT_EQ(s.height, 720.0f);
    // One sixth has no exact float form; the float comparison allows four units in the last place.
    EXPECT_FLOAT_EQ(s.mousex, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(s.duckEyeHeight, 25.2f);
    EXPECT_FLOAT_EQ(s.uiScaleX, 1.0f);
    EXPECT_FLOAT_EQ(s.uiScaleY, 1.0f);
    EXPECT_FLOAT_EQ(s.timeScale, 1.0f);
    EXPECT_EQ(s.lightingquality, 3);
    EXPECT_EQ(s.lightmapsize, 16);
    EXPECT_EQ(s.fire, 0);
    EXPECT_EQ(s.altfire, 1);
    EXPECT_TRUE(s.database.empty());
    EXPECT_TRUE(s.scriptBindings.empty());
}

}  // namespace
