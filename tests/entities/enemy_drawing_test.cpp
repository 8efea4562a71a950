// The enemy's sprite and model drawing: which image and which textures show, which way the sprite
// and the model turn, and the level's lights around each draw.
#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "entities/decoration/decoration.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "media/gl_test_context.h"
#include "media/lights/light.h"
#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "small_level.h"
#include "support/game_data.h"
#include "support/image_bytes.h"
#include "support/model_file_writer.h"

namespace {

// The side length serves as a name tag: tests that never look at pixels give each texture its own
// size and recognise it through SideOf.
std::unique_ptr<Texture> SolidTexture(const sf::Color& colour, unsigned side = 2)
{
    sf::Image image;
    image.create(side, side, colour);
    auto texture = std::make_unique<Texture>();
    texture->loadFromImage(image);
    return texture;
}

// A missing texture gives 0, so a null map fails a size check without being dereferenced.
unsigned SideOf(const Texture* texture)
{
    return texture ? texture->getSize().x : 0;
}

// The result is dereferenced, so the name has to be one that the owner registers.
EntityController& Controller(Enemy& owner, const std::string& name)
{
    EntityController* controller = owner.GetController(name);
    EXPECT_NE(controller, nullptr) << name;
    return *controller;
}

// A rectangle over the whole window in the file's axes (the file's z is the window's y).
MD3SurfaceSpec WholeWindow()
{
    MD3SurfaceSpec spec;
    spec.vertexCount = 4;
    // Two triangles that share the diagonal from corner 0 to corner 2.
    spec.triangles = {{0, 1, 2}, {0, 2, 3}};
    spec.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Drops whatever vertices the spec starts with, so that exactly the four counted above are
    // written.
    spec.vertices.clear();
    // MD3 stores coordinates as 16-bit integers in steps of 1/64, so 1.0 is written as 64.
    for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        spec.vertices.push_back({static_cast<std::int16_t>(x * 64), 0, static_cast<std::int16_t>(y * 64)});
    return spec;
}

// Drawn into a small window and read back, with no level running.
class EnemyDrawingPixels : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The global points at a member of the fixture, so TearDown clears it before the member
        // goes away.
        gSettings = &settings;
    }
    void TearDown() override
    {
        gSettings = nullptr;
        GLTest::TearDown();
    }

    // Clears, draws once and returns the middle pixel. A draw that puts nothing there leaves the
    // clear colour, which the tests expect as black.
    sf::Color Centre(const std::function<void()>& draw)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        draw();
        return ReadBack().getPixel(kSize / 2, kSize / 2);
    }

    ScopedWorkDir dir;
    // Members are built in order of declaration, so the working folder is in place before Settings
    // is given its relative file name.
    Settings settings{"Config.ini"};
};

TEST_F(EnemyDrawingPixels, ASpriteShowsThePreviousImageAndKeepsItWhenThatImageIsMissing)
{
    // A view of 32 by 32 units centred on the origin, where the enemy stands, so its sprite covers
    // the pixel that is read.
    glMatrixMode(GL_PROJECTION);
    glOrtho(-16, 16, -16, 16, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    std::vector<std::unique_ptr<Texture>> images;
    images.push_back(SolidTexture(sf::Color::Red));
    images.push_back(SolidTexture(sf::Color::Green));
    // An entry without a texture. Together with index 3 past the end and -1 before the start it
    // makes the three ways an image can be missing.
    images.push_back(nullptr);
    // Made smooth on purpose, so the check after the draw shows that drawing turns smoothing off.
    images[1]->setSmooth(true);
    Enemy enemy(nullptr, 1.0f);
    enemy.spriteTextures = &images;
    EntityController& billboard = Controller(enemy, "ENEMYFACEBILLBOARD");

    enemy.previousImage = 1;
    enemy.image = 0;
    EXPECT_EQ(Centre([&] { EXPECT_TRUE(billboard.Draw()); }), sf::Color::Green) << "the frame before the current one";
    EXPECT_FALSE(images[1]->isSmooth()) << "sprites have hard pixel edges";
    for (int32_t missing : {2, 3, -1}) {
        enemy.previousImage = missing;
        EXPECT_EQ(Centre([&] { billboard.Draw(); }), sf::Color::Green) << "image " << missing;
    }
    // A valid image after the missing ones shows that the kept texture is replaced as soon as
    // there is another to show.
    enemy.previousImage = 0;
    EXPECT_EQ(Centre([&] { billboard.Draw(); }), sf::Color::Red);

    // An owner with a model is the model component's; a lone controller draws nothing.
    Model model;
    enemy.model = &model;
    enemy.previousImage = 1;
    // Draw still returns true although nothing appears: stepping aside for the model is not a
    // failure. Only the controller without an owner returns false.
    EXPECT_EQ(Centre([&] { EXPECT_TRUE(billboard.Draw()); }), sf::Color::Black);
    EnemyFaceBillboardController unowned("ENEMYFACEBILLBOARD");
    EXPECT_FALSE(unowned.Draw());
}

// No projection is set here, so the rectangle from -1 to 1 fills the window and the middle pixel
// shows the model's texture.
TEST_F(EnemyDrawingPixels, ACustomTextureShowsOnTheModelAndClearingTheFlagRestoresTheLoadedOne)
{
    GameData data(DataSource::Disk);
    const std::vector<std::uint8_t> bytes = WriteMD3({WholeWindow()}).bytes;
    data.Add("Models/M.md3", std::string(bytes.begin(), bytes.end())).Install();
    MD3 model;
    ASSERT_TRUE(model.Load(DataFolder + "Models/M.md3"));
    // Fixes the size, so the corners stay at -1 and 1 whatever scale the model came with.
    model.scale = {1, 1, 1};
    std::unique_ptr<Texture> loaded = SolidTexture(sf::Color::Blue);
    for (ModelMesh& mesh : model.meshes)
        mesh.texture = mesh.savedTexture = loaded.get();
    // As the frame action leaves it: the texture in the model's cache under its full name.
    const std::string custom = DataFolder + "Textures/Rust.png";
    model.namedTextures[custom] = SolidTexture(sf::Color::Red);

    Decoration decoration(nullptr, 1.0f);
    decoration.model = &model;
    decoration.customTexture = true;
    decoration.customTextureName = custom;
    EntityController& drawing = Controller(decoration, "ENEMYMODEL");
    EXPECT_EQ(Centre([&] { EXPECT_TRUE(drawing.Draw()); }), sf::Color::Red);
    decoration.customTexture = false;
    EXPECT_EQ(Centre([&] { drawing.Draw(); }), sf::Color::Blue);
    // Because the owner has a model, its sprite controller draws nothing even with the custom
    // texture off.
    EXPECT_EQ(Centre([&] { Controller(decoration, "ENEMYFACEBILLBOARD").Draw(); }), sf::Color::Black);
}

// The custom texture's companions: found in the model's cache or read once from their files.
class CustomTextureMaps : public EnemyDrawingPixels {
protected:
    void SetUp() override
    {
        EnemyDrawingPixels::SetUp();
        // The file is 2 by 2 while the cache entry for the same name is 3 by 3, so the size on a
        // mesh tells which of the two was used.
        data.Add("Textures/Rust.png", PngBytes(2, 2));
        data.Add("Textures/Rust_dxnormal.png", PngBytes(4, 4));
        data.Add("Models/Box.png", PngBytes(1, 1));
        data.Install();
        // The folder by its absolute path: the file-existence cache keys on the path and outlives a test.
        DataFolder = (dir.Path() / "Data").string() + "/";
        custom = DataFolder + "Textures/Rust.png";
        // The model is put together by hand with two meshes and no file, so each check can confirm
        // that every mesh is changed and not just the first.
        model.kind = 1;
        model.meshes.resize(2);
        for (ModelMesh& mesh : model.meshes) {
            // Only the saved maps are filled in; the live ones stay unset until a draw assigns
            // them.
            mesh.savedTexture = loadedTexture.get();
            mesh.savedNormalMap = loadedNormal.get();
            mesh.savedEmissiveMap = loadedEmissive.get();
        }
        model.namedTextures[custom] = SolidTexture(sf::Color::Red, 3);
        decoration.model = &model;
        decoration.customTexture = true;
        decoration.customTextureName = custom;
    }

    void Draw() { Controller(decoration, "ENEMYMODEL").Draw(); }

    // Puts a file there, or takes it away, and lets the existence cache know.
    void SetFile(const std::string& relative, bool present)
    {
        const std::filesystem::path path = dir.Path() / "Data" / relative;
        if (present)
            WriteFile(path, PngBytes(6, 6));
        else
            std::filesystem::remove(path);
        // Without the refresh the existence cache could go on giving its old answer, and a test
        // could pass for that reason instead of because the model's cache was used.
        FileExists(DataFolder + relative, FileLookup::DataSource, ExistsMode::Refresh);
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::FILE* file = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    GameData data{DataSource::Disk};
    std::string custom;
    MD3 model;
    // Sides 7, 8 and 9 mark the loaded maps, apart from 3 for the custom texture, 4 for the file's
    // dxnormal map, 6 for files added later and 10 to 12 for entries placed in the cache.
    std::unique_ptr<Texture> loadedTexture = SolidTexture(sf::Color::Blue, 7);
    std::unique_ptr<Texture> loadedNormal = SolidTexture(sf::Color::Blue, 8);
    std::unique_ptr<Texture> loadedEmissive = SolidTexture(sf::Color::Blue, 9);
    Decoration decoration{nullptr, 1.0f};
};

TEST_F(CustomTextureMaps, WithoutANormalFileTheDxNormalOneServesAndNoFileIsReadTwice)
{
    Draw();
    for (const ModelMesh& mesh : model.meshes) {
        EXPECT_EQ(SideOf(mesh.texture), 3u);
        EXPECT_EQ(SideOf(mesh.normalMap), 4u);
        EXPECT_TRUE(mesh.normalFlip);
        EXPECT_EQ(mesh.emissiveMap, loadedEmissive.get()) << "no emissive file: the loaded map stays";
    }
    const std::string base = DataFolder + "Textures/Rust";
    // The two missing files leave different traces: the absent normal map gets no entry at all,
    // while the absent emissive map gets an entry holding null.
    EXPECT_EQ(model.namedTextures.count(base + "_normal"), 0u);
    ASSERT_EQ(model.namedTextures.count(base + "_emissive"), 1u);
    EXPECT_EQ(model.namedTextures.at(base + "_emissive"), nullptr) << "the failed load is remembered";

    // Files that appear or go later are not looked at again.
    SetFile("Textures/Rust_normal.png", true);
    SetFile("Textures/Rust_emissive.png", true);
    SetFile("Textures/Rust_dxnormal.png", false);
    // A second lookup would give the meshes the new 6 by 6 files; side 4 shows that the dxnormal
    // map from the first draw is still in use, although its file is gone.
    Draw();
    for (const ModelMesh& mesh : model.meshes) {
        EXPECT_EQ(SideOf(mesh.normalMap), 4u);
        EXPECT_TRUE(mesh.normalFlip);
        EXPECT_EQ(mesh.emissiveMap, loadedEmissive.get());
    }

    // Clearing the flag gives every mesh its loaded maps back on the next draw.
    decoration.customTexture = false;
    Draw();
    for (const ModelMesh& mesh : model.meshes) {
        EXPECT_EQ(mesh.texture, loadedTexture.get());
        EXPECT_EQ(mesh.normalMap, loadedNormal.get());
        EXPECT_FALSE(mesh.normalFlip);
        EXPECT_EQ(mesh.emissiveMap, loadedEmissive.get());
    }
}

// The cache holds both kinds of normal map, and the normal entry wins without a flip. Once it is
// erased the dxnormal entry serves with the flip, and its side of 10 instead of 4 shows that the
// cache comes before the file.
TEST_F(CustomTextureMaps, CachedEntriesWinWithTheNormalEntryBeforeTheDxNormalOne)
{
    const std::string base = DataFolder + "Textures/Rust";
    model.namedTextures[base + "_dxnormal"] = SolidTexture(sf::Color::Green, 10);
    model.namedTextures[base + "_normal"] = SolidTexture(sf::Color::Green, 11);
    model.namedTextures[base + "_emissive"] = SolidTexture(sf::Color::Green, 12);
    Draw();
    EXPECT_EQ(SideOf(model.meshes[0].normalMap), 11u);
    EXPECT_FALSE(model.meshes[0].normalFlip);
    EXPECT_EQ(SideOf(model.meshes[0].emissiveMap), 12u);
    model.namedTextures.erase(base + "_normal");
    Draw();
    EXPECT_EQ(SideOf(model.meshes[0].normalMap), 10u);
    EXPECT_TRUE(model.meshes[0].normalFlip);

    // A custom name the cache does not hold leaves the loaded texture; it is never loaded here.
    decoration.customTextureName = DataFolder + "Models/Box.png";
    Draw();
    EXPECT_EQ(model.meshes[0].texture, loadedTexture.get());
    EXPECT_EQ(model.namedTextures.count(decoration.customTextureName), 0u);

    // Other kinds of model have no meshes to put textures on: nothing is looked for.
    Model plain;
    decoration.model = &plain;
    decoration.customTextureName = DataFolder + "Textures/Other.png";
    Draw();
    EXPECT_TRUE(plain.namedTextures.empty());
}

// Records what it was asked to draw.
class RecordingModel : public Model {
public:
    void DrawFrame(std::int32_t a, std::int32_t b, float t) override
    {
        frameA = a, frameB = b, blend = t;
        ++draws;
    }
    // The starting values of -1 match no frame or blend the tests expect, so a draw that never
    // happened cannot pass for one that did.
    std::int32_t frameA = -1, frameB = -1;
    float blend = -1.0f;
    int draws = 0;
};

// In a running level: the turns of sprites and models and the lights around each draw.
class EnemyDrawingInLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(level.Ready());
        // The renderer is built for its context and its yaw; these tests read rotations, blends
        // and light lists, not pixels.
        renderer = std::make_unique<Renderer>(64, 36, WindowSettings{});
        gRenderer = renderer.get();
        // The light that both owners in the last test are expected to find as their nearest.
        map().lights.Add(std::make_unique<Light>())->position = {100.0f, 32.0f, 200.0f};
    }
    // The level goes first, while the renderer's context is still current.
    ~EnemyDrawingInLevel() override { gRenderer = nullptr; }

    Map& map() { return *level.worldState.map; }
    // The player keeps z growing with the map row; objects store it negated.
    void PlayerAt(float x, float gridZ) { level.player().position = {x, 0.0f, gridZ}; }

    // The yaw is worked out during the draw, so the helper draws first and then reads what was
    // left on the sprite's quad. ModelYaw does the same with the model.
    static float SpriteYaw(Enemy& owner)
    {
        Controller(owner, "ENEMYFACEBILLBOARD").Draw();
        return owner.spriteQuad->rotation.y;
    }
    static float ModelYaw(Enemy& owner)
    {
        Controller(owner, "ENEMYMODEL").Draw();
        return owner.model->rotation.y;
    }

    // Declared before the level and so destroyed after it, as members go in reverse order.
    std::unique_ptr<Renderer> renderer;
    SmallLevel level;
};

TEST_F(EnemyDrawingInLevel, SpritesFaceThePlayerWithTheGamesFactorOrElseTakeTheCamerasYaw)
{
    level.settings.spritesFacePlayer = true;
    Enemy enemy(nullptr, 1.0f);
    enemy.position = {100.0f, 0.0f, -200.0f};
    // The enemy stands at x 100 in row 200, so the player is 64 further along both axes.
    PlayerAt(164.0f, 264.0f);
    // atan2(64, 64) x 57.29747; 180 / pi would give 45.0000.
    EXPECT_NEAR(SpriteYaw(enemy), 45.0013f, 0.00005f);
    EXPECT_EQ(enemy.spriteQuad->position, enemy.position);
    // Now the player is at the same x and 100 rows back: atan2(0, -100) is pi, a half turn, scaled
    // by the same factor to about 180.005.
    PlayerAt(100.0f, 100.0f);
    EXPECT_NEAR(SpriteYaw(enemy), 180.0f * 57.29747f / 57.29578f, 0.001f);

    level.settings.spritesFacePlayer = false;
    // With the setting off the yaw is the camera's wherever the owner stands, which is why the
    // decoration is placed far from the enemy.
    renderer->yaw = 123.5f;
    Decoration decoration(nullptr, 1.0f);
    decoration.position = {900.0f, 64.0f, -40.0f};
    EXPECT_EQ(SpriteYaw(enemy), 123.5f);
    EXPECT_EQ(SpriteYaw(decoration), 123.5f);
}

// The heading comes from the change in x and row since modelLastPosition, less 90 degrees. Each
// draw that sees a move stores the new position, so the next draw measures from there.
TEST_F(EnemyDrawingInLevel, RotationModeZeroTurnsAnEnemyByItsMotionSinceTheLastTurn)
{
    RecordingModel model;
    Enemy enemy(nullptr, 1.0f);
    enemy.model = &model;
    enemy.position = {10.0f, 0.0f, -10.0f};  // 10 along x and 10 down the rows from (0, 0, 0)
    EXPECT_NEAR(ModelYaw(enemy), 45.0013f - 90.0f, 0.0001f);
    EXPECT_EQ(enemy.modelLastPosition, enemy.position);
    EXPECT_NEAR(ModelYaw(enemy), 45.0013f - 90.0f, 0.0001f) << "no move: the heading is kept";
    enemy.position.y = 50.0f;
    EXPECT_NEAR(ModelYaw(enemy), 45.0013f - 90.0f, 0.0001f) << "only x and z count";
    // Only the row changes, by 10, so atan2(0, 10) is 0 and just the -90 remains.
    enemy.position.z = -20.0f;
    EXPECT_NEAR(ModelYaw(enemy), -90.0f, 0.0001f);
    EXPECT_EQ(model.position, sf::Vector3f(10.0f, 50.0f, 20.0f)) << "z in the model's sign";

    // A decoration follows its own yaw, moving or not.
    Decoration decoration(nullptr, 1.0f);
    decoration.model = &model;
    decoration.rotation.y = 30.0f;
    EXPECT_EQ(ModelYaw(decoration), 30.0f);
    decoration.rotation.y = 50.0f;
    decoration.position = {64.0f, 0.0f, -64.0f};
    EXPECT_EQ(ModelYaw(decoration), 50.0f);
}

TEST_F(EnemyDrawingInLevel, TheOtherRotationModesAndTheYawOffsets)
{
    ModelInfo definition;
    definition.yawOffset = 15.0f;
    RecordingModel model;
    PlayerAt(164.0f, 264.0f);
    struct Case {
        std::string name;
        int32_t kind;
        int32_t mode;
        bool withDefinition, fixedSet;
        float yaw;
    };
    // In mode 1 the base is 45.0013 - 90; the definition adds 15, giving -75, and a fixed yaw of
    // 20 takes its place, giving -70. Mode 3 is the fixed yaw alone. A decoration in mode 2 adds
    // the fixed yaw to its own, 7 + 20 = 27, but ignores the definition's 15.
    const std::vector<Case> cases = {
        {"enemy facing the player", EntityKind::kEnemy, 1, false, false, 45.0013f - 90.0f},
        {"enemy facing the player, definition's yaw on top", EntityKind::kEnemy, 1, true, false, 45.0013f - 75.0f},
        {"enemy, fixed yaw on top of the definition's place", EntityKind::kEnemy, 1, true, true, 45.0013f - 70.0f},
        {"enemy, mode 2 keeps the yaw", EntityKind::kEnemy, 2, false, false, 7.0f},
        {"enemy, an unknown mode keeps it", EntityKind::kEnemy, 9, false, false, 7.0f},
        {"enemy, fixed mode", EntityKind::kEnemy, 3, true, true, 20.0f},
        {"decoration, fixed yaw on top", EntityKind::kDecoration, 2, true, true, 27.0f},
        {"decoration, no definition yaw", EntityKind::kDecoration, 2, true, false, 7.0f},
        {"decoration, fixed mode", EntityKind::kDecoration, 3, false, true, 20.0f},
    };
    for (const Case& c : cases) {
        Enemy owner(nullptr, 1.0f);
        // One class serves for both sorts of owner: the yaw rules follow the `kind` field and not
        // the C++ type.
        owner.kind = c.kind;
        owner.model = &model;
        model.definition = c.withDefinition ? &definition : nullptr;
        owner.position = {100.0f, 0.0f, -200.0f};
        owner.rotationMode = c.mode;
        owner.modelYaw = 7.0f;
        owner.fixedYaw = 20.0f;
        owner.fixedYawSet = c.fixedSet;
        EXPECT_NEAR(ModelYaw(owner), c.yaw, 0.0001f) << c.name;
    }
}

TEST_F(EnemyDrawingInLevel, TheModelBlendsFromThePreviousImageByTheFrameRateTimesTheFrameTimer)
{
    RecordingModel model;
    Enemy enemy(nullptr, 1.0f);
    enemy.model = &model;
    // Removes the states the enemy starts with, so WALK is the one at index 0 when its rate is set
    // below.
    enemy.ReplaceStates({});
    enemy.AddState("WALK", {Frame(3, 8.0f), Frame(4, 12.0f)}, "", true);
    ASSERT_TRUE(enemy.SetState("WALK", true, false));
    // Unlike either frame's rate, so the blend tells which rate was used.
    enemy.states[0].rate = 20.0f;
    enemy.previousImage = 2;
    enemy.image = 3;
    enemy.frameTimer = 0.025f;
    struct Case {
        bool firstFrameAtStateRate;
        uint32_t frameIndex;
        float blend;
    };
    // With the timer at 0.025 the state's rate gives 20 x 0.025 = 0.5, the first frame's 8 gives
    // 0.2 and the second's 12 gives 0.3. Index 5 is past the end of the two frames and falls back
    // to the first frame's rate.
    for (const Case& c : {Case{true, 0, 0.5f}, Case{false, 0, 0.2f}, Case{false, 1, 0.3f}, Case{false, 5, 0.2f}}) {
        enemy.firstFrameAtStateRate = c.firstFrameAtStateRate;
        enemy.frameIndex = c.frameIndex;
        Controller(enemy, "ENEMYMODEL").Draw();
        EXPECT_FLOAT_EQ(model.blend, c.blend) << c.firstFrameAtStateRate << " " << c.frameIndex;
        EXPECT_EQ(model.frameA, 2);
        EXPECT_EQ(model.frameB, 3);
    }
    // An owner without a model is not an error for the model controller: it returns true, just as
    // the sprite controller does for an owner that has one.
    Enemy sprite(nullptr, 1.0f);
    EXPECT_TRUE(Controller(sprite, "ENEMYMODEL").Draw());
}

TEST_F(EnemyDrawingInLevel, BothDrawsBindTheOwnersLightsAndGiveTheLevelItsOwnListBack)
{
    RecordingModel model;
    Enemy withModel(nullptr, 1.0f);
    withModel.model = &model;
    Enemy withSprite(nullptr, 1.0f);
    // Both go through the owner's own Draw, one ending in the model and the other in the sprite,
    // and the same light checks must hold for each.
    for (Enemy* owner : {&withModel, &withSprite}) {
        owner->position = {90.0f, 32.0f, -200.0f};
        owner->Draw();
        EXPECT_EQ(owner->nearestLights.size(), 1u);
        // The owner notes the version of the level's lights that its list was made from; a match
        // means the list is up to date.
        EXPECT_EQ(owner->lightsVersion, map().lightVersion);
        // Compares addresses: after the draw the map must point at its full list again and not at
        // the owner's, or whatever is drawn next would be lit by this owner's lights.
        EXPECT_EQ(map().currentLights, &map().lights.Pointers());
    }
    EXPECT_EQ(model.draws, 1);
}

}  // namespace
