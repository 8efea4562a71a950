/*
 * Checks which file LoadModel picks for a name and extension, which textures, scale and outline
 * the model ends up with, and how a ModelInfo record keeps what it loaded. A test adds model and
 * image files as bytes, installs them and sets the settings it needs, then loads and inspects the
 * result. Each test runs once with the data on disk and once from a pack, and both must give the
 * same answers. Images differ in width so that a texture can be told by its size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "media/assets/loaders.h"
#include "media/models/assimp_model.h"
#include "media/models/imported_fixtures.h"
#include "media/models/md3.h"
#include "media/models/mdl.h"
#include "media/models/model_info.h"
#include "platform/gl/gl_scope.h"
#include "support/asset_test_support.h"
#include "support/model_file_writer.h"

namespace {

FixtureTriangle Triangle(const std::string& name, const std::string& material)
{
    return {name, material, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}, {{0, 0}, {1, 0}, {0, 1}}};
}

std::string Obj(const std::vector<std::string>& materials)
{
    std::vector<FixtureTriangle> meshes;
    // Mesh i is named after its index and gets material i, so the order of the materials is the
    // order in which the loaded meshes are checked.
    for (std::size_t i = 0; i < materials.size(); ++i)
        meshes.push_back(Triangle("Part" + std::to_string(i), materials[i]));
    return ObjText(meshes);
}

// Surface "body" names the shaders "Stone" and "Other"; surface "cap" names none.
std::string Md3()
{
    MD3SurfaceSpec body;
    body.name = "body";
    body.shaders = {"Stone", "Other"};
    MD3SurfaceSpec cap;
    cap.name = "cap";
    cap.shaders = {};
    const std::vector<std::uint8_t> bytes = WriteMD3({body, cap}).bytes;
    // Built from the iterator range, because the file contains zero bytes at which a C string
    // would end.
    return std::string(bytes.begin(), bytes.end());
}

// A missing texture gives 0, which no test image has as its width.
unsigned WidthOf(const Texture* texture)
{
    return texture ? texture->getSize().x : 0;
}

std::string Mdl()
{
    const std::vector<std::uint8_t> bytes = WriteMDL({});
    return std::string(bytes.begin(), bytes.end());
}

enum class Kind { None, Imported, MD3, MDL };

// A null model fails each cast and comes out as None, so a failed load needs no separate check.
Kind KindOf(const Model* model)
{
    if (dynamic_cast<const AssimpModel*>(model))
        return Kind::Imported;
    if (dynamic_cast<const MD3*>(model))
        return Kind::MD3;
    if (dynamic_cast<const MDL*>(model))
        return Kind::MDL;
    return Kind::None;
}

class LoadModelTest : public AssetSourceTest {};

INSTANTIATE_TEST_SUITE_P(Sources, LoadModelTest, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(LoadModelTest, ExtensionPicksTheKind)
{
    data.Add("Models/Box.obj", Obj({"A"}));
    data.Add("Models/Box.glb", GlbBytes(Triangle("Part", "A")));
    // An empty file that exists under the right name but holds no mesh.
    data.Add("Models/Broken.obj", "");
    data.Add("Models/Both.obj", Obj({"A"}));
    data.Add("Models/Both.md3", Md3());
    data.Add("Models/Both.mdl", Mdl());
    // Only the four-byte mark of an MD3 file with nothing behind it: the load has to fail and move
    // on to the .mdl of the same name.
    data.Add("Models/Damaged.md3", "IDP3");
    data.Add("Models/Damaged.mdl", Mdl());
    // The same kind of stump for MDL. With no other file to fall back on, the result is None.
    data.Add("Models/Bad.mdl", "IDPO");
    data.Add("Models/NoMd3.obj", Obj({"A"}));
    data.Add("Models/NoMd3.mdl", Mdl());
    Install(data);
    struct Case {
        const char* name;
        const char* extension;
        Kind kind;
    };
    // An import extension is tried first, then .md3, then .mdl. "Both" with ".OBJ" shows that the
    // extension is case-sensitive: it is not taken as an import, so the MD3 wins, while "Box" has
    // no fallback and gives None. "NoMd3" with ".md3" ends at the MDL although an .obj exists,
    // because that is tried only when asked for. The stray bytes after "Box" are dropped from the
    // name.
    const Case cases[] = {
        {"Box", ".obj", Kind::Imported}, {"Box\r\xAB", ".obj", Kind::Imported}, {"Box", ".glb", Kind::Imported},
        {"Box", ".OBJ", Kind::None},     {"Box", ".gltf", Kind::None},          {"Missing", ".obj", Kind::None},
        {"Broken", ".obj", Kind::None},  {"Both", ".obj", Kind::Imported},      {"Both", ".md3", Kind::MD3},
        {"Both", ".OBJ", Kind::MD3},     {"Both", ".glb", Kind::MD3},           {"Damaged", ".md3", Kind::MDL},
        {"NoMd3", ".md3", Kind::MDL},    {"NoMd3", ".mdl", Kind::MDL},          {"Bad", ".mdl", Kind::None},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Model> model = LoadModel(c.name, c.extension, 1.0f);
        EXPECT_EQ(KindOf(model.get()), c.kind) << c.name << " " << c.extension;
    }
}

TEST_P(LoadModelTest, ImportedMeshesTakeTheTexturesOfTheirMaterials)
{
    // "Wood" has its own images, 6 and 7 wide. "Lid" has none, so the second mesh must fall back
    // to the model's image, 2 wide.
    data.Add("Models/Box.obj", Obj({"Wood", "Lid"}));
    data.Add("Models/Box.png", PngBytes(2, 2));
    data.Add("Models/Box_Wood.png", PngBytes(6, 6));
    data.Add("Models/Box_Wood_normal.png", PngBytes(7, 7));
    Install(data);
    // Switched on so that the missing outline below is due to the kind of model and not to the
    // settings.
    settings.drawoutlines = true;
    const std::unique_ptr<Model> loaded = LoadModel("Box", ".obj", 0.1f);
    auto* model = dynamic_cast<AssimpModel*>(loaded.get());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshes.size(), 2u);
    EXPECT_EQ(WidthOf(model->meshes[0].texture), 6u);
    EXPECT_EQ(WidthOf(model->meshes[0].savedNormalMap), 7u);
    // Compares pointers: the fallback shares the model's texture and does not load the image
    // again.
    EXPECT_EQ(model->meshes[1].texture, model->texture);
    EXPECT_EQ(WidthOf(model->meshes[1].savedTexture), 2u);
    // Imported models keep their own scale and draw no outline whatever the settings say.
    EXPECT_EQ(model->scale, Model().scale);
    EXPECT_FALSE(model->outline);
    EXPECT_FLOAT_EQ(model->outlineWidth, Model().outlineWidth);
}

// A record's model name comes from "Models.dat", a material's name from the model file: a
// refused path names the one that formed it.
TEST_P(LoadModelTest, PathsLeavingTheDataFolderNameTheirSource)
{
    // The material name is joined to "Box_", so the path climbs out of the folder only after the
    // join and has to be checked in its final form.
    data.Add("Models/Box.obj", Obj({"/../../../../Evil"}));
    Install(data);
    ModelInfo info;
    info.modelExtension = ".obj";
    // Both the .obj and the .md3 path formed from this name are expected in the log, since a
    // refused path does not stop the search for other kinds.
    info.GetModel("../../Evil", 1.0f);
    EXPECT_EQ(info.cachedModel.get(), nullptr);
    info.GetModel("Box", 1.0f);
    // A refused texture costs only that texture: the model itself still loads.
    ASSERT_NE(info.cachedModel.get(), nullptr);
    const std::string log = LogText();
    // Begins with the quote that closes the path, so a match also proves that the path ends there.
    const std::string models = "\", named in \"" + DataFolder + "Models.dat\"";
    const std::string box = "\", named in \"" + DataFolder + "Models/Box.obj\"";
    for (const std::string& line :
         std::vector<std::string>{"Refused \"" + DataFolder + "Models/../../Evil.obj" + models,
                                  "Refused \"" + DataFolder + "Models/../../Evil.md3" + models,
                                  "Refused \"" + DataFolder + "Models/Box_/../../../../Evil.png" + box}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

TEST_P(LoadModelTest, Md3SurfaceWithoutShaderKeepsModelWideMapsAndSavesNothing)
{
    data.Add("Models/Totem.md3", Md3());
    // Widths 2, 3 and 5 belong to the whole model, 6 and 9 to "Stone" and 11 to "Other".
    data.Add("Models/Totem.png", PngBytes(2, 2));
    data.Add("Models/Totem_normal.png", PngBytes(3, 3));
    data.Add("Models/Totem_emissive.png", PngBytes(5, 5));
    data.Add("Models/Totem_Stone.png", PngBytes(6, 6));
    data.Add("Models/Totem_Stone_emissive.png", PngBytes(9, 9));
    data.Add("Models/Totem_Other.png", PngBytes(11, 11));
    Install(data);
    const std::unique_ptr<Model> loaded = LoadModel("Totem", ".md3", 0.1f);
    auto* model = dynamic_cast<MD3*>(loaded.get());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->meshes.size(), 2u);
    // The scale argument of 0.1 is ignored for MD3; the MDL test below shows the kind that uses
    // it.
    EXPECT_EQ(model->scale, sf::Vector3f(1, 1, 1));

    const ModelMesh& body = model->meshes[0];  // keyed by its first shader only
    EXPECT_EQ(WidthOf(body.texture), 6u);
    // "Stone" has no normal map of its own, so the model's one, 3 wide, stays while texture and
    // emissive map are replaced.
    EXPECT_EQ(WidthOf(body.normalMap), 3u);
    EXPECT_EQ(WidthOf(body.emissiveMap), 9u);
    EXPECT_EQ(body.savedTexture, body.texture);
    EXPECT_EQ(body.savedEmissiveMap, body.emissiveMap);
    // The second shader's image exists but must not be loaded, since only the first shader names a
    // surface's maps.
    EXPECT_EQ(model->namedTextures.count("Other"), 0u);

    const ModelMesh& cap = model->meshes[1];
    EXPECT_EQ(cap.texture, model->texture);
    EXPECT_EQ(WidthOf(cap.texture), 2u);
    EXPECT_EQ(WidthOf(cap.normalMap), 3u);
    EXPECT_EQ(WidthOf(cap.emissiveMap), 5u);
    // The maps are in use but not saved. This differs from an imported mesh, which saves the
    // model's texture when it falls back to it.
    EXPECT_EQ(cap.savedTexture, nullptr);
    EXPECT_EQ(cap.savedNormalMap, nullptr);
    EXPECT_EQ(cap.savedEmissiveMap, nullptr);
}

TEST_P(LoadModelTest, MdlTakesTheScaleArgumentAndOneTexture)
{
    data.Add("Models/Blob.mdl", Mdl());
    data.Add("Models/Blob.png", PngBytes(2, 2));
    data.Add("Models/Blob_normal.png", PngBytes(3, 3));
    Install(data);
    const std::unique_ptr<Model> model = LoadModel("Blob", ".mdl", 0.25f);
    ASSERT_EQ(KindOf(model.get()), Kind::MDL);
    // One number is spread over all three axes.
    EXPECT_EQ(model->scale, sf::Vector3f(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(WidthOf(model->texture), 2u);
    EXPECT_TRUE(model->namedTextures.empty());
}

TEST_P(LoadModelTest, OutlineWidthPerKindWhenOutlinesAreDrawn)
{
    data.Add("Models/Obj.obj", Obj({"A"}));
    data.Add("Models/Md3.md3", Md3());
    data.Add("Models/Mdl.mdl", Mdl());
    Install(data);
    settings.outlinewidth = 2.0f;
    // Read from a fresh Model, so the expected values follow the default if it changes.
    const float unset = Model().outlineWidth;
    struct Case {
        const char* name;
        bool drawOutlines;
        bool outline;
        float width;
    };
    // With a width setting of 2, MD3 gets 0.8 and MDL 0.7, which are 0.4 and 0.35 of it. With
    // outlines off, or for an imported model, the default width stays.
    const Case cases[] = {
        {"Obj", true, false, unset},  {"Md3", true, true, 0.8f},    {"Mdl", true, true, 0.7f},
        {"Md3", false, false, unset}, {"Mdl", false, false, unset},
    };
    for (const Case& c : cases) {
        settings.drawoutlines = c.drawOutlines;
        // Asks for .obj each time: "Md3" and "Mdl" have no such file and are reached through the
        // fallback.
        const std::unique_ptr<Model> model = LoadModel(c.name, ".obj", 1.0f);
        ASSERT_NE(model, nullptr) << c.name;
        EXPECT_EQ(model->outline, c.outline) << c.name << " drawoutlines " << c.drawOutlines;
        EXPECT_FLOAT_EQ(model->outlineWidth, c.width) << c.name << " drawoutlines " << c.drawOutlines;
    }
}

TEST_P(LoadModelTest, GetModelLoadsOnceScalesTheOutlineAndRetriesAfterNothing)
{
    data.Add("Models/Box.obj", Obj({"A"}));
    Install(data);
    ModelInfo info;
    info.modelExtension = ".obj";
    info.scale = 2.0f;
    info.outlineFactor = 3.0f;
    // A failed load leaves the record empty, so the next call tries again.
    info.GetModel("Missing", 0.5f);
    EXPECT_EQ(info.cachedModel.get(), nullptr);
    info.GetModel("Box\r", 0.5f);
    const Model* first = info.cachedModel.get();
    ASSERT_NE(first, nullptr);
    // The width is the default times the record's scale and outline factor, here 2 * 3 = 6 times.
    // The 0.5 passed to GetModel plays no part.
    EXPECT_FLOAT_EQ(first->outlineWidth, Model().outlineWidth * 2.0f * 3.0f);
    // Once a model is held, the name is no longer looked at: even a missing one leaves the same
    // pointer in place.
    info.GetModel("Missing", 0.5f);
    EXPECT_EQ(info.cachedModel.get(), first);
}

// The tables hold copies of one record: each copy loads its own model, so none is deleted twice.
TEST_P(LoadModelTest, CopiedRecordLoadsItsOwnModel)
{
    data.Add("Models/Box.obj", Obj({"A"}));
    Install(data);
    ModelInfo info;
    info.modelExtension = ".obj";
    info.GetModel("Box", 1.0f);
    ASSERT_NE(info.cachedModel.get(), nullptr);
    // Copying takes the record's values but not its model, so each record remains the sole owner
    // of what it loaded.
    ModelInfo copy = info;
    EXPECT_EQ(copy.cachedModel.get(), nullptr);
    copy.GetModel("Box", 1.0f);
    EXPECT_NE(copy.cachedModel.get(), nullptr);
    EXPECT_NE(copy.cachedModel.get(), info.cachedModel.get());
    copy = info;  // new values: the model loaded for the old ones goes
    EXPECT_EQ(copy.cachedModel.get(), nullptr);
    // The assignment empties only its target; the source keeps its model.
    EXPECT_NE(info.cachedModel.get(), nullptr);
}

}  // namespace
