#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "media/assets/loaders.h"
#include "media/gl_test_context.h"
#include "media/models/model.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

int LitPixels(const sf::Image& image)
{
    int lit = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            lit += image.getPixel(x, y) != sf::Color::Black;
    return lit;
}

struct DemoModel {
    const char* name;
    const char* extension;
};

const DemoModel kDemoModels[] = {{"Barrel", ".obj"}, {"Lamp", ".gltf"}, {"Totem", ".md3"}};

// The demo's models, loaded by LoadModel straight from the demo's data folder or from a pack
// holding the same files, drawn into the test window and read back.
class DemoModelDraw : public GLTest, public testing::WithParamInterface<DataSource> {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        gSettings = &settings;
        glMatrixMode(GL_PROJECTION);
        glOrtho(-64, 64, -16, 112, -1000, 1000);  // 4 units a pixel; the models stand on y = 0
        glMatrixMode(GL_MODELVIEW);
        glColor4f(1, 1, 1, 1);
        glFrontFace(GL_CW);  // the renderer's default
        if (GetParam() == DataSource::Pack) {
            for (const auto& entry : std::filesystem::directory_iterator(std::string(STOREY_DEMO_DATA_DIR) + "/Models"))
                data.Add("Models/" + entry.path().filename().string(), ReadFileBytes(entry.path()));
            data.Install();
        } else {
            DataFolder = std::string(STOREY_DEMO_DATA_DIR) + "/";
            UsePack = false;
        }
    }
    void TearDown() override
    {
        gSettings = previousSettings;
        GLTest::TearDown();
    }

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
    Settings* previousSettings = gSettings;
    GameData data{DataSource::Pack};
    std::string previousFolder = DataFolder;
    bool previousUsePack = UsePack;

    ~DemoModelDraw() override
    {
        DataFolder = previousFolder;
        UsePack = previousUsePack;
    }
};

INSTANTIATE_TEST_SUITE_P(Sources, DemoModelDraw, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(DemoModelDraw, EveryDemoModelLoadsAndDraws)
{
    for (const DemoModel& demo : kDemoModels) {
        SCOPED_TRACE(std::string(demo.name) + demo.extension);
        const std::unique_ptr<Model> model = LoadModel(demo.name, demo.extension, 0.1f);
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->texture, nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        model->DrawFrame(0, 0, 0);
        EXPECT_GT(LitPixels(ReadBack()), 4);
    }
}

}  // namespace
