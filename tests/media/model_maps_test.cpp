/*
 * Checks which picture files end up as the colour, normal and emissive maps of a model and its
 * meshes, once from loose files and once from a pack. Each test writes pictures of different
 * sizes, installs them and loads the model-wide maps first, because the per-mesh step takes that
 * result as its fallback. Textures are kept in the model's namedTextures while meshes hold plain
 * pointers, so comparing pointers shows whether an entry was reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "media/assets/model_maps.h"
#include "media/models/model.h"
#include "platform/gl/gl_scope.h"
#include "support/asset_test_support.h"

namespace {

// Every picture has a size of its own, so a test can tell which file a texture came from.
unsigned SideOf(const Texture* texture)
{
    // No picture has side 0, so a missing texture cannot be mistaken for a loaded one.
    return texture ? texture->getSize().x : 0;
}

class ModelMaps : public AssetSourceTest {
protected:
    // The path is a stem without extension; file names such as "Box_normal.png" and "Box_A.png"
    // are formed from it.
    ModelTextureFiles Files() const { return ModelTextureFiles(DataFolder + "Models/Box"); }

    Model model;
};

INSTANTIATE_TEST_SUITE_P(Sources, ModelMaps, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(ModelMaps, KeyMapsLoadOncePerKeyAndFallBackToModelWideOnes)
{
    // The sides are the numbers expected in the table below: 2 to 5 are model-wide, 6 to 9 belong
    // to key "A", 10 to "B", 12 and 13 to "C".
    data.Add("Models/Box.png", PngBytes(2, 2));
    data.Add("Models/Box_normal.png", PngBytes(3, 3));
    data.Add("Models/Box_dxnormal.png", PngBytes(4, 4));
    data.Add("Models/Box_emissive.png", PngBytes(5, 5));
    data.Add("Models/Box_A.png", PngBytes(6, 6));
    data.Add("Models/Box_A_normal.png", PngBytes(7, 7));
    data.Add("Models/Box_A_dxnormal.png", PngBytes(8, 8));
    data.Add("Models/Box_A_emissive.png", PngBytes(9, 9));
    data.Add("Models/Box_B_dxnormal.png", PngBytes(10, 10));
    data.Add("Models/Box_C_normal.png", PngBytes(12, 12));
    data.Add("Models/Box_C_emissive.png", PngBytes(13, 13));
    Install(data);

    const ModelWideMaps wide = LoadModelWideMaps(model, Files());
    EXPECT_EQ(SideOf(model.texture), 2u);
    EXPECT_EQ(SideOf(wide.normalMap), 3u);
    // Both "_normal" (3) and "_dxnormal" (4) exist here. The first wins, and the flip is set only
    // for the second kind.
    EXPECT_FALSE(wide.normalFlip);
    EXPECT_EQ(SideOf(wide.emissiveMap), 5u);

    struct Case {
        std::string key;
        unsigned texture, normal;
        bool flip;
        unsigned emissive;
    };
    // "A" has every file; the second "A" mesh takes the texture entered by the first and keeps the
    // model-wide normal and emissive maps. "B" has only a "_dxnormal" map; "C" no colour texture,
    // so its second mesh looks the key up again and finds the entered maps; "D" has nothing.
    const Case cases[] = {{"A", 6, 7, false, 9},   {"A", 6, 3, false, 5},   {"B", 2, 10, true, 5},
                          {"C", 2, 12, false, 13}, {"C", 2, 12, false, 13}, {"D", 2, 3, false, 5}};
    std::vector<ModelMesh> meshes(std::size(cases));
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const Case& c = cases[i];
        ModelMesh& mesh = meshes[i];
        // All meshes share one model, so the order of the cases matters: the second "A" gives 3
        // and 5 only because the first has already entered its texture.
        LoadMeshMaps(model, mesh, c.key, wide, Files());
        SCOPED_TRACE("mesh " + std::to_string(i) + " key " + c.key);
        EXPECT_EQ(SideOf(mesh.texture), c.texture);
        EXPECT_EQ(SideOf(mesh.normalMap), c.normal);
        EXPECT_EQ(mesh.normalFlip, c.flip);
        EXPECT_EQ(SideOf(mesh.emissiveMap), c.emissive);
        EXPECT_EQ(mesh.savedTexture, mesh.texture);
        EXPECT_EQ(mesh.savedNormalMap, mesh.normalMap);
        EXPECT_EQ(mesh.savedNormalFlip, mesh.normalFlip);
        EXPECT_EQ(mesh.savedEmissiveMap, mesh.emissiveMap);
    }
    EXPECT_EQ(meshes[0].texture, meshes[1].texture);
    EXPECT_EQ(meshes[3].normalMap, meshes[4].normalMap);

    std::vector<std::string> keys;
    for (const auto& [key, texture] : model.namedTextures)
        keys.push_back(key);
    // The keys come in byte order, where '_' sorts after the capitals, so the defaults are last. A
    // lookup that finds no file enters nothing: there is no plain "B", "C" or "D". "A_dxnormal" is
    // missing because "A_normal" was taken first.
    const std::vector<std::string> expected = {
        "A",        "A_emissive",           "A_normal",          "B_dxnormal", "C_emissive",
        "C_normal", "__DEFAULT_EMISSIVE__", "__DEFAULT_NORMAL__"};
    EXPECT_EQ(keys, expected);
}

TEST_P(ModelMaps, ModelWideDxNormalMapIsFlippedAndTheFlipStaysWithoutOne)
{
    data.Add("Models/Box_dxnormal.png", PngBytes(4, 4));
    data.Add("Models/Bare.png", PngBytes(2, 2));
    Install(data);
    const ModelWideMaps dx = LoadModelWideMaps(model, Files());
    EXPECT_EQ(SideOf(dx.normalMap), 4u);
    EXPECT_TRUE(dx.normalFlip);
    EXPECT_EQ(model.texture, nullptr);
    EXPECT_EQ(model.namedTextures.at("__DEFAULT_NORMAL__").get(), dx.normalMap);
    // at() throws for an unknown key, so this also proves that the entry is made, holding null,
    // when there is no emissive file.
    EXPECT_EQ(model.namedTextures.at("__DEFAULT_EMISSIVE__"), nullptr);

    Model bare;
    const ModelWideMaps none = LoadModelWideMaps(bare, ModelTextureFiles(DataFolder + "Models/Bare"));
    EXPECT_EQ(SideOf(bare.texture), 2u);
    EXPECT_EQ(none.normalMap, nullptr);
    // The flip is true although no map was found, and the mesh below takes it over along with the
    // null map.
    EXPECT_TRUE(none.normalFlip);
    ModelMesh mesh;
    LoadMeshMaps(bare, mesh, "Missing", none, ModelTextureFiles(DataFolder + "Models/Bare"));
    EXPECT_EQ(mesh.texture, bare.texture);
    EXPECT_EQ(mesh.normalMap, nullptr);
    EXPECT_TRUE(mesh.normalFlip);
    EXPECT_TRUE(mesh.savedNormalFlip);
}

TEST_P(ModelMaps, ModelWideMapsAloneLeaveTheSavedFieldsAlone)
{
    data.Add("Models/Box.png", PngBytes(2, 2));
    data.Add("Models/Box_emissive.png", PngBytes(5, 5));
    Install(data);
    const ModelWideMaps wide = LoadModelWideMaps(model, Files());
    ModelMesh mesh;
    SetModelWideMaps(model, mesh, wide);
    EXPECT_EQ(SideOf(mesh.texture), 2u);
    EXPECT_EQ(SideOf(mesh.emissiveMap), 5u);
    // LoadMeshMaps fills the saved fields as well; SetModelWideMaps writes only the current ones,
    // so these keep their null default.
    EXPECT_EQ(mesh.savedTexture, nullptr);
    EXPECT_EQ(mesh.savedEmissiveMap, nullptr);
}

}  // namespace
