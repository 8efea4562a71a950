#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_test_support.h"
#include "definitions/records/model_info.h"
#include "media/assets/loaders.h"
#include "media/models/assimp_model.h"
#include "media/models/imported_fixtures.h"
#include "platform/gl/gl_scope.h"

namespace {

FixtureTriangle Triangle(const std::string& name, const std::string& material)
{
    return {name, material, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}, {{0, 0}, {1, 0}, {0, 1}}};
}

std::string Obj(const std::vector<std::string>& materials)
{
    std::vector<FixtureTriangle> meshes;
    for (std::size_t i = 0; i < materials.size(); ++i)
        meshes.push_back(Triangle("Part" + std::to_string(i), materials[i]));
    return ObjText(meshes);
}

unsigned SideOf(const Texture* texture)
{
    return texture ? texture->getSize().x : 0;
}

enum class Kind { None, Imported };

Kind KindOf(const Model* model)
{
    if (!model)
        return Kind::None;
    return dynamic_cast<const AssimpModel*>(model) ? Kind::Imported : Kind::None;
}

class LoadModelTest : public AssetTestBase, public testing::TestWithParam<DataSource> {
protected:
    GameData data{GetParam()};
    GlScope gl;
};

INSTANTIATE_TEST_SUITE_P(Sources, LoadModelTest, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(LoadModelTest, ExtensionPicksTheKind)
{
    data.Add("Models/Box.obj", Obj({"A"}));
    data.Add("Models/Box.glb", GlbBytes(Triangle("Part", "A")));
    data.Add("Models/Broken.obj", "");
    Install(data);
    struct Case {
        const char* name;
        const char* extension;
        Kind kind;
    };
    const Case cases[] = {
        {"Box", ".obj", Kind::Imported}, {"Box\r\xAB", ".obj", Kind::Imported}, {"Box", ".glb", Kind::Imported},
        {"Box", ".OBJ", Kind::None},     {"Box", ".gltf", Kind::None},          {"Missing", ".obj", Kind::None},
        {"Broken", ".obj", Kind::None},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Model> model = LoadModel(c.name, c.extension, 1.0f);
        EXPECT_EQ(KindOf(model.get()), c.kind) << c.name << " " << c.extension;
    }
}

TEST_P(LoadModelTest, ImportedMeshesTakeTheTexturesOfTheirMaterials)
{
    data.Add("Models/Box.obj", Obj({"Wood", "Lid"}));
    data.Add("Models/Box.png", PngBytes(2, 2));
    data.Add("Models/Box_Wood.png", PngBytes(6, 6));
    data.Add("Models/Box_Wood_normal.png", PngBytes(7, 7));
    Install(data);
    settings.drawoutlines = true;
    const std::unique_ptr<Model> loaded = LoadModel("Box", ".obj", 0.1f);
    auto* model = dynamic_cast<AssimpModel*>(loaded.get());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshes.size(), 2u);
    EXPECT_EQ(SideOf(model->meshes[0].texture), 6u);
    EXPECT_EQ(SideOf(model->meshes[0].savedNormalMap), 7u);
    EXPECT_EQ(model->meshes[1].texture, model->texture);
    EXPECT_EQ(SideOf(model->meshes[1].savedTexture), 2u);
    // Imported models keep their own scale and draw no outline whatever the settings say.
    EXPECT_EQ(model->scale, Model().scale);
    EXPECT_FALSE(model->outline);
    EXPECT_FLOAT_EQ(model->outlineWidth, Model().outlineWidth);
}

TEST_P(LoadModelTest, GetModelLoadsOnceScalesTheOutlineAndRetriesAfterNothing)
{
    data.Add("Models/Box.obj", Obj({"A"}));
    Install(data);
    ModelInfo info;
    info.modelExtension = ".obj";
    info.scale = 2.0f;
    info.outlineFactor = 3.0f;
    info.GetModel("Missing", 0.5f);
    EXPECT_EQ(info.cachedModel, nullptr);
    info.GetModel("Box\r", 0.5f);
    ASSERT_NE(info.cachedModel, nullptr);
    const std::unique_ptr<Model> first(info.cachedModel);
    EXPECT_FLOAT_EQ(first->outlineWidth, Model().outlineWidth * 2.0f * 3.0f);
    info.GetModel("Missing", 0.5f);
    EXPECT_EQ(info.cachedModel, first.get());
}

}  // namespace
