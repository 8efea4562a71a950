#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/pack/data_pack.h"
#include "media/assets/loaders.h"
#include "media/gl_test_context.h"
#include "media/models/model.h"
#include "support/demo_data.h"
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

const DemoModel kDemoModels[] = {{"Barrel", ".obj"}, {"Lamp", ".gltf"}, {"Totem", ".md3"}, {"Blob", ".mdl"}};

// The demo's models, loaded by LoadModel from the demo's data folder or from a pack holding the
// same files, drawn into the test window and read back.
class DemoModelDraw : public GLTest, public testing::WithParamInterface<DataSource> {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-64, 64, -16, 112, -1000, 1000);  // 4 units a pixel; the models stand on y = 0
        glMatrixMode(GL_MODELVIEW);
        glColor4f(1, 1, 1, 1);
        glFrontFace(GL_CW);  // the renderer's default
        if (GetParam() == DataSource::Pack) {
            for (const auto& entry : std::filesystem::directory_iterator(DataFolder + "Models"))
                pack.Add("Models/" + entry.path().filename().string(), ReadFileBytes(entry.path()));
            pack.Install();
        }
    }

    DemoData demo;
    GameData pack{DataSource::Pack};
};

INSTANTIATE_TEST_SUITE_P(Sources, DemoModelDraw, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(DemoModelDraw, EveryDemoModelLoadsAndDraws)
{
    for (const DemoModel& model : kDemoModels) {
        SCOPED_TRACE(std::string(model.name) + model.extension);
        const std::unique_ptr<Model> loaded = LoadModel(model.name, model.extension, 0.1f);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->texture, nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        loaded->DrawFrame(0, 0, 0);
        EXPECT_GT(LitPixels(ReadBack()), 16);
    }
}

}  // namespace
