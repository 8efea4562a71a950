// Doors: opening and closing in time, their cell codes, keys, the swing away from the player and
// the collision box that follows the leaf.
#include "entities/door/door.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "door_fixture.h"
#include "media/texture/texture.h"

namespace {

class DoorTest : public ::testing::Test, public DoorLevel {
protected:
    void SetUp() override { ASSERT_TRUE(level.Ready()); }
};

// Cell (3, 5) of storey 0: the door stands at (224, 32, -352), its box at (224, 0, 352).
constexpr int32_t kColumn = 3, kRow = 5;
constexpr float kCx = 224.0f, kCz = 352.0f;

TEST_F(DoorTest, SlidingDoorOpensInTimeWaitsForThePlayerAndClosesWithItsBox)
{
    PlayerAt(kCx, kCz + 64.0f);
    Door& door = AddDoor(DoorType::kSlide, kColumn, kRow);
    door.Update(0.0f);
    ASSERT_NE(door.shape, nullptr);
    EXPECT_EQ(door.shape->owner, &door);
    EXPECT_EQ(door.shape->group, 0);
    EXPECT_FALSE(door.shape->decalFlag);
    EXPECT_EQ(door.shape->position, sf::Vector3f(kCx, 0, kCz));
    EXPECT_EQ(BoxCentre(door), sf::Vector2f(kCx, kCz));

    door.Open();
    EXPECT_TRUE(door.open);
    EXPECT_EQ(door.openTimer, 4.0f);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);
    door.Update(60.0f / 256.0f);
    EXPECT_EQ(door.position, sf::Vector3f(kCx - 60.0f, 32, -kCz));
    EXPECT_EQ(BoxCentre(door), sf::Vector2f(kCx - 60.0f, kCz));
    door.Update(0.5f);
    EXPECT_EQ(door.position.x, kCx - 60.0f) << "never past the open place";

    // Past the 4 s, but the player stands within 96 units: the door waits, its timer held at 0.
    RunFor(door, 4.0f);
    EXPECT_TRUE(door.open);
    EXPECT_EQ(door.openTimer, 0.0f);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);

    // The first update after the player has gone closes it; the cell stays open until it is shut.
    PlayerAt(kCx, kCz + 200.0f);
    door.Update(0.1f);
    EXPECT_FALSE(door.open);
    EXPECT_TRUE(door.closing);
    EXPECT_FLOAT_EQ(door.position.x, kCx - 60.0f + 25.6f);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);
    door.Update(0.1f);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);
    // The update that arrives: the door code is back and the box stands at the closed place, not one
    // step short of it.
    door.Update(0.1f);
    EXPECT_EQ(door.position, door.closedPosition);
    EXPECT_FALSE(door.closing);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kPlain);
    EXPECT_EQ(BoxCentre(door), sf::Vector2f(kCx, kCz));
    EXPECT_EQ(door.shape->position, sf::Vector3f(kCx, 0, kCz));
}

TEST_F(DoorTest, EveryKindOfDoorGivesItsCellItsCodeBackAndItsBoxEndsAtTheClosedPlace)
{
    struct Case {
        int32_t type;
        float yaw;
        int32_t key;
        sf::Vector3f open;  // the door's position once open
    };
    const Case cases[] = {
        {DoorType::kSlide, 0.0f, 0, {kCx - 60.0f, 32, -kCz}}, {DoorType::kSlide, 90.0f, 1, {kCx, 32, -kCz - 60.0f}},
        {DoorType::kLift, 0.0f, 2, {kCx, 92, -kCz}},          {DoorType::kLift, 90.0f, 3, {kCx, 92, -kCz}},
        {DoorType::kSwing, 0.0f, 0, {kCx, 32, -kCz}},         {DoorType::kSwing, 90.0f, 3, {kCx, 32, -kCz}},
    };
    level.player().keys = {true, true, true};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " yaw " + std::to_string(c.yaw));
        map().doors.clear();
        PlayerAt(kCx + 40.0f, kCz + 40.0f);
        Door& door = AddDoor(c.type, kColumn, kRow, c.yaw, c.key);
        door.Update(0.0f);
        const sf::Vector3f closedBox = BoxPlace(door);
        door.Open();
        EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);
        RunFor(door, 1.0f);
        EXPECT_EQ(door.position, c.open);
        EXPECT_NE(BoxPlace(door), closedBox);
        PlayerAt(kCx + 400.0f, kCz);
        // 4 s of opening in all; then a closing that lasts at most a quarter second.
        RunFor(door, 3.6f, 0.1f);
        EXPECT_FALSE(door.closing);
        EXPECT_EQ(door.position, door.closedPosition);
        EXPECT_EQ(door.angle, 0.0f);
        EXPECT_EQ(Code(kColumn, kRow), ClosedCode(c.key));
        const sf::Vector3f box = BoxPlace(door);
        EXPECT_NEAR(box.x, closedBox.x, 1e-3f);
        EXPECT_EQ(box.y, 0.0f);
        EXPECT_NEAR(box.z, closedBox.z, 1e-3f);
    }
}

TEST_F(DoorTest, KeysOpenOnlyTheirDoorsAndAKeyAboveThreeNever)
{
    struct Case {
        int32_t key;
        std::array<bool, 3> held;
        bool opens;
    };
    const Case cases[] = {
        {0, {false, false, false}, true}, {1, {false, false, false}, false}, {2, {true, false, true}, false},
        {2, {false, true, false}, true},  {3, {false, false, true}, true},   {4, {true, true, true}, false},
        {10, {true, true, true}, false},
    };
    PlayerAt(kCx, kCz + 64.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        map().doors.clear();
        level.player().keys = c.held;
        Door& door = AddDoor(DoorType::kSlide, kColumn, kRow, 0.0f, c.key);
        door.Update(0.0f);
        door.Open();
        EXPECT_EQ(door.open, c.opens);
        EXPECT_EQ(Code(kColumn, kRow), c.opens ? DoorCode::kOpen : ClosedCode(c.key));
        door.Update(0.1f);
        EXPECT_EQ(door.position != door.closedPosition, c.opens);
    }
}

TEST_F(DoorTest, SwingingDoorSwingsAwayFromThePlayerIn208Milliseconds)
{
    struct Case {
        float yaw;
        sf::Vector2f player;  // collision world (x, z)
        float angle;
    };
    const Case cases[] = {
        {90.0f, {kCx + 40.0f, kCz}, 100.0f},
        {90.0f, {kCx - 40.0f, kCz}, -100.0f},
        {0.0f, {kCx, kCz + 40.0f}, 100.0f},
        {0.0f, {kCx, kCz - 40.0f}, -100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " angle " + std::to_string(c.angle));
        map().doors.clear();
        PlayerAt(c.player.x, c.player.y);
        Door& door = AddDoor(DoorType::kSwing, kColumn, kRow, c.yaw);
        door.Update(0.0f);
        // The closed leaf spans the cell's middle 40 units, its box hinged 20 units off the centre.
        const sf::Vector2f closed = BoxCentre(door);
        EXPECT_NEAR(closed.x, kCx, 1e-3f);
        EXPECT_NEAR(closed.y, kCz, 1e-3f);
        const sf::Vector3f hinge =
            c.yaw == 0.0f ? sf::Vector3f(kCx - 20.0f, 0, kCz) : sf::Vector3f(kCx, 0, kCz + 20.0f);
        EXPECT_EQ(door.shape->position, hinge);

        door.Open();
        EXPECT_EQ(door.targetAngle, c.angle);
        EXPECT_EQ(door.openDistance, 0.0f);
        door.Update(0.2f);
        EXPECT_NEAR(std::abs(door.angle), 96.0f, 1e-3f) << "480 degrees a second";
        door.Update(100.0f / 480.0f - 0.2f);
        EXPECT_NEAR(door.angle, c.angle, 1e-3f);
        door.Update(0.1f);
        EXPECT_EQ(door.angle, c.angle);
        EXPECT_EQ(door.position, door.closedPosition);

        // The leaf turned about its hinge to the side away from the player.
        const sf::Vector2f box = BoxCentre(door);
        const sf::Vector2f fromHinge(box.x - hinge.x, box.y - hinge.z);
        EXPECT_NEAR(std::hypot(fromHinge.x, fromHinge.y), 20.0f, 1e-3f);
        const sf::Vector2f toPlayer(c.player.x - kCx, c.player.y - kCz);
        EXPECT_LT(fromHinge.x * toPlayer.x + fromHinge.y * toPlayer.y, 0.0f);
    }
}

TEST_F(DoorTest, OpenOnAnOpenDoorAndCloseOnAClosedOneChangeNothing)
{
    PlayerAt(kCx, kCz + 64.0f);
    Door& door = AddDoor(DoorType::kSwing, kColumn, kRow);
    door.Update(0.0f);
    door.Close();
    EXPECT_FALSE(door.closing);
    EXPECT_FALSE(door.open);

    door.Open();
    door.Update(1.0f);
    PlayerAt(kCx, kCz - 64.0f);  // the other side: a second open would swing the other way
    door.Open();
    EXPECT_EQ(door.openTimer, 3.0f);
    EXPECT_EQ(door.targetAngle, 100.0f);
    EXPECT_EQ(door.angle, 100.0f);
}

TEST_F(DoorTest, ADoorThatAScriptClosedKeepsClosingWhenOpenedInTheSameFrame)
{
    // Its time left would otherwise swing the leaf open with the door counted as closed, and it
    // would never close again.
    PlayerAt(kCx, kCz + 64.0f);
    for (int32_t type : {DoorType::kSlide, DoorType::kSwing}) {
        SCOPED_TRACE(type);
        map().doors.clear();
        Door& door = AddDoor(type, kColumn, kRow);
        door.Update(0.0f);
        door.Open();
        door.Update(1.0f);
        door.Close();
        door.Open();
        EXPECT_FALSE(door.open);
        EXPECT_EQ(door.targetAngle, 0.0f);
        EXPECT_EQ(door.openDistance, 0.0f);
        RunFor(door, 1.0f);
        EXPECT_EQ(door.position, door.closedPosition);
        EXPECT_EQ(door.angle, 0.0f);
        EXPECT_EQ(Code(kColumn, kRow), DoorCode::kPlain);
        // The next frame it opens as usual.
        door.Open();
        EXPECT_TRUE(door.open);
    }
}

TEST_F(DoorTest, StayOpenDoorNeverClosesByItself)
{
    PlayerAt(kCx, kCz + 500.0f);
    Door& door = AddDoor(DoorType::kLift, kColumn, kRow);
    door.stayOpen = true;
    door.Update(0.0f);
    door.Open();
    RunFor(door, 20.0f, 0.25f);
    EXPECT_TRUE(door.open);
    EXPECT_EQ(door.position.y, 92.0f);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kOpen);
    door.Close();
    RunFor(door, 1.0f);
    EXPECT_EQ(door.position, door.closedPosition);
    EXPECT_EQ(Code(kColumn, kRow), DoorCode::kPlain);
}

TEST_F(DoorTest, DoorOutsideTheGridMovesAndCollidesButNeverWritesTheLayer)
{
    struct Case {
        int32_t column, row, storey;
    };
    const Case cases[] = {{64, 5, 0}, {-1, 5, 0}, {3, 64, 0}, {3, -2, 0}, {3, 5, 9}, {3, 5, -1}};
    PlayerAt(-1000.0f, -1000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.row) + " storey " + std::to_string(c.storey));
        map().doors.clear();
        Door& door = AddDoor(DoorType::kSlide, c.column, c.row);
        door.storey = c.storey;
        map().thingLayers[0] = MapLayer{};
        door.Update(0.0f);
        ASSERT_NE(door.shape, nullptr);
        door.Open();
        EXPECT_TRUE(door.open);
        door.Update(0.5f);
        EXPECT_EQ(door.position.x, door.closedPosition.x - 60.0f);
        EXPECT_NEAR(BoxCentre(door).x, door.position.x, 1e-3f);
        RunFor(door, 5.0f);
        EXPECT_EQ(door.position, door.closedPosition);
        for (const MapLayer& layer : map().thingLayers)
            EXPECT_EQ(layer.cells, MapLayer{}.cells);
    }
}

TEST_F(DoorTest, LeafIsANarrowSwingingPanelOrAWholeCellAndShowsTheTopSquareOfATallTexture)
{
    Texture tall;
    ASSERT_TRUE(tall.create(16, 48));
    Texture wide;
    ASSERT_TRUE(wide.create(48, 16));
    auto highestV = [](const Door& door) {
        float high = 0.0f;
        for (const sf::Vector2f& coordinate : door.mesh->texCoords)
            high = std::max(high, coordinate.y);
        return high;
    };
    const Door swinging(&tall, DoorType::kSwing);
    EXPECT_EQ(swinging.kind, EntityKind::kDoor);
    EXPECT_EQ(swinging.mesh->texture, &tall);
    EXPECT_FLOAT_EQ(highestV(swinging), 1.0f / 3.0f);
    EXPECT_EQ(highestV(Door(&tall, DoorType::kSlide)), 1.0f);
    // The hinge edge at the origin; 4 units of the 56 below the middle (the mesh's y points down).
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (const sf::Vector3f& p : swinging.mesh->positions) {
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
    }
    EXPECT_EQ(sf::Vector2f(lowX, highX), sf::Vector2f(0, 40));
    EXPECT_EQ(sf::Vector2f(lowY, highY), sf::Vector2f(-24, 32));
    // A texture wider than tall is an atlas: the front shows its middle band only.
    const Door atlas(&wide, DoorType::kSlide);
    EXPECT_FLOAT_EQ(highestV(atlas), 1.0f);  // the top and bottom faces reach the edge
    EXPECT_FLOAT_EQ(atlas.mesh->texCoords[0].y, 0.666f);
    EXPECT_FALSE(atlas.mesh->drawIndices.empty());
}

}  // namespace
