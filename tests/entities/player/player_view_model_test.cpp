// The view model of the weapon in hand: drawn by the player's own pass over the finished level.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/records/entity_info.h"
#include "media/models/model.h"
#include "media/models/model_info.h"
#include "player_window_level.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"
#include "support/model_file_writer.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

// One triangle 200 units ahead of the model's origin (its +x), 100 across: in front of the eye
// once the view model's scale and turn are applied.
std::string TriangleMD3()
{
    MD3SurfaceSpec surface;
    surface.vertices = {{12800, 3200, -3200, 0, 0}, {12800, -3200, -3200, 0, 0}, {12800, 0, 3200, 0, 0}};
    const MD3Bytes md3 = WriteMD3({surface});
    return {md3.bytes.begin(), md3.bytes.end()};
}

class PlayerViewModelTest : public testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        // The record names "Gun"; the view model is its "v" file.
        WriteFileBytes(DataFolder + "Models/vGun.md3", TriangleMD3());
        OpenLevel();
        ModelInfo record;
        record.modelName = "Gun";
        record.scale = 2.0f;
        store->weaponModels["vGun"] = record;
        auto gun = std::make_unique<WeaponInfo>();
        gun->name = "Gun";
        gun->fireRate = 5;
        store->weapons.push_back(std::move(gun));
        player().SetupWeapons();
        player().weapons[0].owned = true;
        player().currentWeapon = 0;
        player().UpdateCurrentWeapon(0.0f);  // raised: the switch is at rest
    }
    void TearDown() override { CloseLevel(); }

    // A red wall 2 units ahead of the camera, then the player's pass; the colour at the centre of
    // the picture.
    std::array<unsigned char, 4> DrawOverWall(Vector3 eye = {0.0f, 0.0f, 0.0f}, float yaw = 0.0f)
    {
        gRenderer->cameraPosition = eye;
        gRenderer->yaw = yaw;
        gRenderer->pitch = gRenderer->roll = 0.0f;
        gRenderer->aspect = static_cast<float>(kWidth) / kHeight;
        gRenderer->nearPlane = 1.0f;
        gRenderer->farPlane = 1000.0f;
        glViewport(0, 0, kWidth, kHeight);
        for (GLenum off : {GL_CULL_FACE, GL_LIGHTING, GL_TEXTURE_2D, GL_FOG, GL_BLEND})
            glDisable(off);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(75.0, gRenderer->aspect, 1.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        glVertex3f(-10.0f, -10.0f, -2.0f);
        glVertex3f(10.0f, -10.0f, -2.0f);
        glVertex3f(10.0f, 10.0f, -2.0f);
        glVertex3f(-10.0f, 10.0f, -2.0f);
        glEnd();
        glColor3f(0.0f, 1.0f, 0.0f);
        // As the renderer's frame leaves them for the level's drawing.
        for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
            glEnableClientState(array);

        player().Draw();
        std::array<unsigned char, 4> pixel{};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
    static bool IsWall(const std::array<unsigned char, 4>& p) { return p[0] > 200 && p[1] < 50 && p[2] < 50; }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
};

TEST_F(PlayerViewModelTest, TheViewModelDrawsOverTheLevelAndTheDepthRangeComesBack)
{
    ASSERT_TRUE(player().weapons[0].hasViewModel);
    // Wherever the camera stands and looks, the model stands in front of it.
    const std::array<unsigned char, 4> pixel = DrawOverWall();
    EXPECT_FALSE(IsWall(pixel)) << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
    EXPECT_NE(pixel[2], 255) << "the clear colour";
    EXPECT_FALSE(IsWall(DrawOverWall({300.0f, 40.0f, -120.0f}, 135.0f)));
    EXPECT_TRUE(player().drawn);
    GLdouble range[2] = {};
    glGetDoublev(GL_DEPTH_RANGE, range);
    EXPECT_EQ(range[0], 0.0);
    EXPECT_EQ(range[1], 1.0);

    player().currentWeapon = -1;
    EXPECT_TRUE(IsWall(DrawOverWall())) << "nothing in hand";
}

// The overlay draws the view model's frames as they stand; without one in hand it has nothing to
// draw (a sprite weapon has no model).
TEST_F(PlayerViewModelTest, TheOverlayDrawsNothingWithoutAViewModelInHand)
{
    player().weapons[1].owned = true;
    player().weapons[1].available = true;
    for (int32_t inHand : {1, -1}) {
        SCOPED_TRACE(inHand);
        player().currentWeapon = inHand;
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        player().DrawWeaponOverlay();
        std::array<unsigned char, 4> pixel{};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        EXPECT_EQ(pixel, (std::array<unsigned char, 4>{0, 0, 255, 255}));
    }
}

// The model is shared and stays loaded for the level: a second player start must not scale it again.
TEST_F(PlayerViewModelTest, TheViewModelIsScaledOnceWhateverTheNumberOfSetUps)
{
    Model* model = player().weapons[0].viewModel;
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->GetHeight(), 100.0f);
    player().SetupWeapons();
    EXPECT_EQ(player().weapons[0].viewModel, model);
    EXPECT_FLOAT_EQ(model->GetHeight(), 100.0f);
}

// An MDL view model takes the view models' load scale, not the pickups' one.
TEST_F(PlayerViewModelTest, AnMDLViewModelIsLoadedFromItsVFileAtHalfScale)
{
    const std::vector<std::uint8_t> mdl = WriteMDL(MDLSpec{});
    WriteFileBytes(DataFolder + "Models/vBlob.mdl", std::string(mdl.begin(), mdl.end()));
    ModelInfo record;
    record.modelName = "Blob";
    store->weaponModels["vBlob"] = record;
    auto blob = std::make_unique<WeaponInfo>();
    blob->name = "Blob";
    blob->fireRate = 5;
    store->weapons.push_back(std::move(blob));
    player().SetupWeapons();
    const Model* model = player().weapons[1].viewModel;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->scale, sf::Vector3f(0.5f, 0.5f, 0.5f));
}

}  // namespace
