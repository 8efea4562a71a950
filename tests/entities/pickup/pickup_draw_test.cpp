// A pickup draws its sprite turned to the player or with the camera, or its model instead, also
// without an image.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "core/settings/settings.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player_window_level.h"
#include "media/models/model.h"
#include "support/files.h"

namespace {

// Stands in for a loaded model and notes what Draw hands it. The starting values 99 and -1 match
// no expected result, so a draw that never happens fails the test.
class FrameRecordingModel : public Model {
public:
    void DrawFrame(std::int32_t a, std::int32_t b, float t) override
    {
        frames = {a, b};
        blend = t;
        // Copied during the call, so it holds the position set before drawing, not one set
        // afterwards.
        drawnAt = position;
    }
    std::pair<int32_t, int32_t> frames{99, 99};
    float blend = -1.0f;
    sf::Vector3f drawnAt;
};

class PickupDrawTest : public ::testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        OpenLevel();
        player().position = {130.0f, 0.0f, 200.0f};
        pickup.player = &player();
        // z is stored negated, so this is the world point z 240, 40 beyond the player's 200.
        pickup.position = {100.0f, 0.0f, -240.0f};
    }
    void TearDown() override { CloseLevel(); }

    ScopedWorkDir dir;
    Key pickup{nullptr};
};

TEST_F(PickupDrawTest, TheSpriteFacesThePlayerOrTurnsWithTheCamera)
{
    gRenderer->yaw = 33.0f;
    pickup.Draw();
    EXPECT_EQ(pickup.quad->rotation.y, 33.0f);
    EXPECT_EQ(pickup.quad->position, pickup.position);

    gSettings->spritesFacePlayer = true;
    pickup.Draw();
    // 30 along x and 40 toward the lower rows.
    EXPECT_NEAR(pickup.quad->rotation.y, std::atan2(30.0f, -40.0f) * 57.29747f, 1e-3f);
}

TEST_F(PickupDrawTest, AModelDrawsTheFramesBelowItsImagesAtItsWorldPointWithoutAnImage)
{
    FrameRecordingModel model;
    pickup.model = &model;
    pickup.previousImage = 3;
    pickup.image = 4;
    pickup.frameTimer = 0.25f;
    pickup.Draw();
    // Images count from 1 and model frames from 0, so images 3 and 4 become frames 2 and 3, with
    // the frame timer as the blend between them.
    EXPECT_EQ(model.frames, (std::pair<int32_t, int32_t>{2, 3}));
    EXPECT_EQ(model.blend, 0.25f);
    EXPECT_EQ(model.drawnAt, sf::Vector3f(100.0f, 0.0f, 240.0f));
    // The model is local to this test while the pickup belongs to the fixture and outlives it, so
    // the pointer is cleared.
    pickup.model = nullptr;
}

}  // namespace
