#pragma once
// A working folder with default settings for the asset tests, and small generated files.
#include <SFML/Graphics/Color.hpp>
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/image_bytes.h"

// A short WAV tone.
std::string WavBytes();

// The working folder and the global settings the loaders read, for one test.
class AssetTestBase {
protected:
    AssetTestBase();
    ~AssetTestBase();

    // Installs the data; loose files are reached through this test's own absolute folder, since
    // the file-existence cache outlives a test and keys on the path.
    void Install(GameData& data);

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};

private:
    Settings* previousSettings;
};

// A loader test that runs once over loose files and once over a pack, with a GL context for the
// textures it makes.
class AssetSourceTest : public AssetTestBase, public testing::TestWithParam<DataSource> {
protected:
    GameData data{GetParam()};
    GlScope gl;
};
