/*
 * Feeds generated OBJ, glTF and GLB files to AssimpModel::Load and checks the resulting meshes,
 * the refusal of names outside the data folder, and what is printed or logged on failure. The
 * fixture's Load installs one model file, imports it and leaves the outcome in loaded_, which a
 * test has to check before it reads the meshes. Tests that go through several files make their own
 * work folder and GameData for each round instead, so that neither files nor log lines carry over.
 * The loading tests run from disk and from a pack; the measuring test fills in the vertices by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/pack/data_pack.h"
#include "imported_fixtures.h"
#include "media/models/assimp_model.h"
#include "platform/models/import_libraries.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

// A vertex at (1, 2, 3) with normal (0, 1, 0); the other two only close the triangle.
FixtureTriangle Body(const sf::Vector2f& firstTexCoord)
{
    // The last z is 10 and not 9 because (1, 2, 3), (4, 5, 6) and (7, 8, 9) lie on one line and
    // would make a triangle without area.
    return {"body", "skin", {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, {0, 1, 0}, {firstTexCoord, {0, 0}, {1, 0}}};
}

FixtureTriangle Named(const std::string& name)
{
    FixtureTriangle mesh = Body({0, 0});
    mesh.name = name;
    return mesh;
}

class AssimpModelLoad : public testing::TestWithParam<DataSource> {
protected:
    std::unique_ptr<AssimpModel> Load(const std::string& file, const std::string& bytes)
    {
        // The file has to be installed before the import. The model is returned even when that
        // fails, so a test can look at what a failed load leaves behind.
        data_.Add("Models/" + file, bytes).Install();
        auto model = std::make_unique<AssimpModel>();
        loaded_ = model->Load(DataFolder + "Models/" + file);
        return model;
    }
    bool loaded_ = false;

private:
    // Members are built in this order and destroyed in reverse, so the work folder is there before
    // GameData is made and outlasts it.
    ScopedWorkDir dir_;
    GameData data_{GetParam()};
};

void ExpectVector(const sf::Vector3f& actual, const sf::Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

TEST_P(AssimpModelLoad, ObjTurnsZUpIntoTheModelSpaceScaledBy128)
{
    const auto model = Load("imp.obj", ObjText({Body({0.25f, 0.75f})}));
    ASSERT_TRUE(loaded_);
    // A successful import sets kind to 2; the unreadable file further down leaves it at 0.
    EXPECT_EQ(model->kind, 2);
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    EXPECT_EQ(mesh.name, "body");
    EXPECT_EQ(mesh.materialName, "skin");
    EXPECT_TRUE(mesh.visible);
    // (x, y, z) becomes (x, z, -y) times 128: (1, 2, 3) gives (128, 384, -256). The normal is
    // turned the same way but not scaled.
    ExpectVector(mesh.positions[0], {128, 384, -256});
    ExpectVector(mesh.normals[0], {0, 0, -1});
    EXPECT_FLOAT_EQ(mesh.texCoords[0].x, 0.25f);
    // The v coordinate changes sign: 0.75 in the file is -0.75 in the mesh.
    EXPECT_FLOAT_EQ(mesh.texCoords[0].y, -0.75f);
    // The importer flips the winding (2, 1, 0); reversing each face again gives the file's order.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_P(AssimpModelLoad, GltfAndGlbKeepTheirYUpAxes)
{
    // The glTF reader hands back v as 1 - v: the file's 0.25 arrives as 0.75.
    const FixtureTriangle body = Body({0.25f, 0.25f});
    for (const auto& [file, bytes] : {std::pair{"imp.gltf", GltfText(body)}, std::pair{"imp.glb", GlbBytes(body)}}) {
        SCOPED_TRACE(file);
        // A fresh folder each round keeps the .gltf of the first round out of the .glb round.
        ScopedWorkDir dir;
        GameData data(GetParam());
        data.Add(std::string("Models/") + file, bytes).Install();
        AssimpModel model;
        ASSERT_TRUE(model.Load(DataFolder + "Models/" + file));
        ASSERT_EQ(model.meshes.size(), 1u);
        const ModelMesh& mesh = model.meshes[0];
        EXPECT_EQ(mesh.materialName, "skin");
        // The axes stay and only the scale applies: (1, 2, 3) times 128 is (128, 256, 384).
        ExpectVector(mesh.positions[0], {128, 256, 384});
        ExpectVector(mesh.normals[0], {0, 1, 0});
        EXPECT_FLOAT_EQ(mesh.texCoords[0].x, 0.25f);
        // The file's 0.25 is read as 0.75 and then changes sign, which gives -0.75.
        EXPECT_FLOAT_EQ(mesh.texCoords[0].y, -0.75f);
        EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    }
}

TEST_P(AssimpModelLoad, MuzzleAndAlternativeMeshesStartHidden)
{
    // "muzzleFlash" shows that text after "muzzle" still hides a mesh, and "barrel1" that a digit
    // at the end does not.
    const auto model = Load(
        "gun.obj", ObjText({Named("muzzle"), Named("muzzleFlash"), Named("1alt"), Named("body"), Named("barrel1")}));
    ASSERT_TRUE(loaded_);
    std::vector<std::pair<std::string, bool>> shown;
    for (const ModelMesh& mesh : model->meshes)
        shown.emplace_back(mesh.name, mesh.visible);
    EXPECT_EQ(shown,
              (std::vector<std::pair<std::string, bool>>{
                  {"muzzle", false}, {"muzzleFlash", false}, {"1alt", false}, {"body", true}, {"barrel1", true}}));
}

TEST_P(AssimpModelLoad, MissingFileFailsQuietly)
{
    ScopedWorkDir dir;
    GameData data(GetParam());
    // Another model is installed so that the folder or pack exists and only the requested name is
    // missing.
    data.Add("Models/other.obj", ObjText({Body({0, 0})})).Install();
    AssimpModel model;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(model.Load(DataFolder + "Models/imp.obj"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(model.meshes.empty());
}

TEST_P(AssimpModelLoad, UnreadableFileFailsWithTheImporterError)
{
    testing::internal::CaptureStdout();
    const auto model = Load("imp.fbx", "this is not a model file at all, only some words\n");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(loaded_);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // importer's own wording after the prefix is left open.
    EXPECT_EQ(out.rfind("Error importing mesh: ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(model->kind, 0);
    // The same reason goes to the log, which the player can send in.
    const std::string log = LogText();
    EXPECT_EQ(log.rfind("Model \"Data/Models/imp.fbx\" could not be imported (", 0), 0u) << log;
    EXPECT_TRUE(log.ends_with("); it is not shown\n")) << log;
    // A single newline means a single log line, even if the importer's reason is long.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_P(AssimpModelLoad, SceneWithoutMeshesLoadsAsAnEmptyModel)
{
    const auto model = Load("empty.gltf", MeshlessGltfText());
    ASSERT_TRUE(loaded_);
    EXPECT_TRUE(model->meshes.empty());
    const ModelFootprint f = model->GetFootprint(1.0f, 0, 0, 0.0f);
    // Without vertices the footprint is still a box from -8 to 8 on both axes, so its size is
    // never zero.
    EXPECT_EQ((std::vector<float>{f.x, f.z, f.width, f.depth}), (std::vector<float>{-8, -8, 16, 16}));
    // The height has no such default: an empty model reports -999999, which callers must be ready
    // for.
    EXPECT_FLOAT_EQ(model->GetHeight(), -999999.0f);
}

// The files a model names are read beside it, through the pack when it is in use.
TEST_P(AssimpModelLoad, NamedFilesAreReadBesideTheModel)
{
    // The second name climbs out of Models and comes back in. It stays within the data folder, so
    // it must be accepted, on disk and in the pack alike.
    for (const char* uri : {"Parts/imp.bin", "../Models/Parts/imp.bin"}) {
        SCOPED_TRACE(uri);
        ScopedWorkDir dir;
        GameData data(GetParam());
        const GltfWithBufferFile files = GltfNamingBuffer(Body({0, 0}), uri);
        data.Add("Models/imp.gltf", files.gltf).Add("Models/Parts/imp.bin", files.buffer).Install();
        AssimpModel model;
        ASSERT_TRUE(model.Load(DataFolder + "Models/imp.gltf"));
        ASSERT_EQ(model.meshes.size(), 1u);
        ExpectVector(model.meshes[0].positions[0], {128, 256, 384});
        EXPECT_EQ(LogText(), "");
    }
}

// A name reaching out of the data folder opens nothing, even where the file exists: the glTF
// misses its buffer, the OBJ loads without its material library. Importers ask for a missing
// file several times; the one line names the model.
TEST_P(AssimpModelLoad, NamedFilesOutsideTheDataFolderAreRefused)
{
    const std::string outside = (std::filesystem::temp_directory_path() / "storey-outside.mtl").string();
    // Seen from Data/Models, "../../" leads to the work folder, one level above Data, where the
    // loop writes imp.bin and imp.mtl.
    const GltfWithBufferFile gltf = GltfNamingBuffer(Body({0, 0}), "../../imp.bin");
    struct Case {
        std::string file;
        std::string bytes;
        bool loads;
        std::string refused;
    };
    const Case cases[] = {
        {"imp.gltf", gltf.gltf, false, "Data/Models/../../imp.bin"},
        {"imp.obj", "mtllib ../../imp.mtl\n" + ObjText({Body({0, 0})}), true, "Data/Models/../../imp.mtl"},
        {"imp.obj", "mtllib " + outside + "\n" + ObjText({Body({0, 0})}), true, outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        ScopedWorkDir dir;
        // Relative names land in the work folder, so these writes must come after ScopedWorkDir.
        // With the files present, a failure to open them cannot be put down to their absence.
        WriteFileBytes("imp.bin", gltf.buffer);
        WriteFileBytes("imp.mtl", "newmtl skin\n");
        WriteFileBytes(outside, "newmtl skin\n");
        GameData data(GetParam());
        data.Add("Models/" + c.file, c.bytes).Install();
        AssimpModel model;
        testing::internal::CaptureStdout();
        EXPECT_EQ(model.Load(DataFolder + "Models/" + c.file), c.loads);
        testing::internal::GetCapturedStdout();
        const std::string refusal = "Refused \"" + c.refused + "\", named in \"" + DataFolder + "Models/" + c.file
                                    + "\": it leaves the data folder\n";
        // A model the refusal leaves unreadable says so on a line of its own.
        const std::string failure = "Model \"" + DataFolder + "Models/" + c.file + "\" could not be imported (";
        const std::string log = LogText();
        EXPECT_EQ(log.substr(0, refusal.size()), refusal) << log;
        // If the model loads, the whole rest of the log must be empty. If it fails, only the start
        // of the second line is compared, as the reason that follows is the importer's own text.
        EXPECT_EQ(log.substr(refusal.size(), c.loads ? std::string::npos : failure.size()), c.loads ? "" : failure)
            << log;
        // This file lies in the system's temporary folder, outside the work folder, so it has to
        // be removed by hand.
        std::filesystem::remove(outside);
    }
}

// The importer library is loaded with the first imported model; without it the model is not shown
// and the log says why, and the game goes on.
TEST_P(AssimpModelLoad, WithoutTheImporterLibraryTheModelIsNotShownAndTheLogSaysWhy)
{
    // The library names are replaced before the model is loaded, so the search can only end at a
    // file that does not exist.
    ImportLibraries().UseFiles({"libstorey-no-such-importer.so"});
    testing::internal::CaptureStdout();
    const auto missing = Load("imp.obj", ObjText({Body({0, 0})}));
    testing::internal::GetCapturedStdout();
    // The empty list brings back the usual library for this test's second load and for the tests
    // that follow.
    ImportLibraries().UseFiles({});
    EXPECT_FALSE(loaded_);
    EXPECT_TRUE(missing->meshes.empty());
    const std::string log = LogText();
    EXPECT_EQ(log.rfind("Model \"Data/Models/imp.obj\" could not be imported (The model importer library "
                        "\"libstorey-no-such-importer.so\" could not be loaded (",
                        0),
              0u)
        << log;
    EXPECT_TRUE(log.ends_with("); it is not shown\n")) << log;

    // A failed attempt must not be remembered: the same model loads once the library can be found.
    const auto found = Load("imp.obj", ObjText({Body({0, 0})}));
    EXPECT_TRUE(loaded_);
    EXPECT_EQ(found->meshes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sources, AssimpModelLoad, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

TEST(AssimpModelMeasure, FootprintAndHeightCountEveryMeshShownOrHidden)
{
    AssimpModel model;
    model.meshes.resize(2);
    model.meshes[0].positions = {{-20, 1, 5}, {0, 2, 7}};
    model.meshes[1].positions = {{30, 9, 10}};
    model.meshes[1].visible = false;
    const ModelFootprint f = model.GetFootprint(1.0f, 0, 0, 0.0f);
    // The box starts at -8 to 8 and only grows. In x it runs from -20 to 30, which is 50 wide; in
    // z the low edge stays at -8 and the high one moves to 10, which is 18 deep. Both 30 and 10
    // come from the hidden mesh, as does the height of 9.
    EXPECT_EQ((std::vector<float>{f.x, f.z, f.width, f.depth}), (std::vector<float>{-20, -8, 50, 18}));
    EXPECT_FLOAT_EQ(model.GetHeight(), 9.0f);
}
