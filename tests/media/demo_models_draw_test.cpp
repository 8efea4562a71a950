#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/models/model_info_reader.h"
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

// The demo's models as its "Models.dat" names them, loaded from the demo's data folder or from a
// pack holding the same files, drawn into the test window and read back.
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
            pack.Add("Models.dat", ReadFileBytes(DataFolder + "Models.dat"));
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
    ModelTable decorations, enemies, weapons, items;
    LoadModelInfos({decorations, enemies, weapons, items});
    // The named textures each demo model is made to show: material maps, a shader's maps.
    const std::map<std::string, std::vector<std::string>> namedTextures = {
        {"Barrel", {"Wood", "Wood_normal", "__DEFAULT_EMISSIVE__", "__DEFAULT_NORMAL__"}},
        {"Lamp", {"Glow", "Glow_emissive", "__DEFAULT_EMISSIVE__", "__DEFAULT_NORMAL__"}},
        {"Totem", {"Stone", "Stone_normal", "__DEFAULT_EMISSIVE__", "__DEFAULT_NORMAL__"}},
        {"Blob", {}},
    };
    for (const auto& [name, keys] : namedTextures)
        EXPECT_EQ(items.count(name), 1u) << name;
    for (auto& [key, info] : items) {
        SCOPED_TRACE(key + " " + info.modelName + info.modelExtension);
        info.GetModel(info.modelName, 0.1f);
        Model* model = info.cachedModel.get();
        ASSERT_NE(model, nullptr);
        if (auto expected = namedTextures.find(key); expected != namedTextures.end()) {
            std::vector<std::string> keys;
            for (const auto& entry : model->namedTextures)
                keys.push_back(entry.first);
            EXPECT_EQ(keys, expected->second);
            EXPECT_NE(model->texture, nullptr);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        model->DrawFrame(0, 0, 0);
        EXPECT_GT(LitPixels(ReadBack()), 16);
        info.cachedModel.reset();  // while the window's context is current
    }
}

}  // namespace
