/*
 * Places objects around a fixed eye point that looks along +z and checks which of them the level
 * keeps for drawing. The tests run either the range test alone, the cone test alone or the whole
 * FindVisibleObjects pass, which fills the lists of visible models and sprites and leaves a flag
 * and a depth on the objects. Objects go into the map's own lists first and get their flags
 * through the returned references; the pass has to come after that, since it works from what it
 * finds at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "entities/pickup/pickup.h"
#include "level_draw_fixture.h"
#include "media/models/model.h"
#include "support/empty_game_resources.h"
#include "world/draw_cone.h"
#include "world/view_camera.h"

namespace {

constexpr float kFar = 1000.0f;
const sf::Vector3f kEye{2000.0f, 32.0f, 2000.0f};

// Looking along +z of the world (yaw 180), level.
ViewCamera Camera(float pitch = 0.0f)
{
    return ViewCameraAt(kEye, pitch, 180.0f, kFar);
}

// Objects store z negated: `ahead` units in front of the camera, `aside` to its side.
sf::Vector3f StoredAt(float ahead, float aside, float y = 0.0f)
{
    // With the eye at z 2000, an `ahead` of 400 is world z 2400 and is stored as -2400; an `ahead`
    // of -100 is stored as -1900, behind the camera.
    return {kEye.x + aside, y, -(kEye.z + ahead)};
}

// Compares addresses, so objects standing at the same spot are still told apart.
bool Contains(const std::vector<Entity*>& list, const Entity* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

class MapCullingTest : public LevelDrawTest {
protected:
    // Serves the lists that hold a single type, such as pickups or projectiles. The entity list
    // mixes types behind a base pointer and has its own helpers below.
    template <typename T>
    T& Add(std::vector<std::unique_ptr<T>>& list, sf::Vector3f stored, bool withModel = false)
    {
        // Chosen at compile time: the constructor call of the other branch is not instantiated, so
        // a type needs to support only the form used for it.
        if constexpr (std::is_same_v<T, Projectile>)
            list.push_back(std::make_unique<T>(nullptr, 8.0f, 0.0f, 0.0f));
        else
            list.push_back(std::make_unique<T>());
        // The reference is to the object behind the unique_ptr, so it stays good when later
        // additions make the vector reallocate.
        T& object = *list.back();
        object.position = stored;
        if (withModel)
            object.model = &model;
        return object;
    }
    Enemy& AddEnemy(sf::Vector3f stored, bool withModel = false)
    {
        map->entities.push_back(std::make_unique<Enemy>(nullptr, 1.0f));
        // The cast needs no check, as the last element was made as an Enemy just before.
        auto& enemy = static_cast<Enemy&>(*map->entities.back());
        enemy.position = stored;
        if (withModel)
            enemy.model = &model;
        return enemy;
    }
    Decoration& AddDecoration(sf::Vector3f stored, bool withModel, bool skipCulling)
    {
        map->entities.push_back(std::make_unique<Decoration>(nullptr, 1.0f));
        auto& decoration = static_cast<Decoration&>(*map->entities.back());
        decoration.position = stored;
        // This flag exempts a decoration from both the range limit and, when it has a model, the
        // test against the camera plane.
        decoration.alwaysInView = skipCulling;
        if (withModel)
            decoration.model = &model;
        return decoration;
    }

    // Default-made and shared by the objects that get a model; the tests look at lists and flags,
    // not at what the model holds.
    Model model;
};

TEST_F(MapCullingTest, ViewRangeByKindRadiusHeightAndFlags)
{
    struct Case {
        std::string name;
        int32_t kind;
        float radius, ahead, y;
        bool flat, always, never, skip;
        bool inRange;
    };
    // A plain object gets no factor of 1.25: with radius 16 it reaches 1000 + 32 = 1032, so 1030
    // passes and 1200 fails. The last two rows share one position, 500 ahead and 5000 up, which is
    // in range only when the height is left out.
    const std::vector<Case> cases = {
        // (32 + far) x 1.25 = 1290 reaches an enemy 1.2 x far away.
        {"enemy at 1.2 far", 6, 16.0f, 1.2f * kFar, 0.0f, false, false, false, false, true},
        {"plain object at 1.2 far", -1, 16.0f, 1.2f * kFar, 0.0f, false, false, false, false, false},
        {"plain object within 2 radii past far", -1, 16.0f, kFar + 30.0f, 10.3f, false, false, false, false, true},
        {"always visible, far away", -1, 0.0f, 1e6f, 0.0f, false, true, false, false, true},
        {"never visible, near", -1, 0.0f, 10.0f, 0.0f, false, false, true, false, false},
        {"skipping decoration, far away", 17, 0.0f, 1e6f, 0.0f, false, false, false, true, true},
        {"high above, counted flat", -1, 0.0f, 500.0f, 5000.0f, true, false, false, false, true},
        {"high above", -1, 0.0f, 500.0f, 5000.0f, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so no flag or distance carries over from the row before.
        Decoration object(nullptr, 1.0f);
        object.kind = c.kind;
        object.radius = c.radius;
        object.position = StoredAt(c.ahead, 0.0f, c.y);
        object.flatViewDistance = c.flat;
        object.alwaysVisible = c.always;
        object.neverVisible = c.never;
        object.alwaysInView = c.skip;
        EXPECT_EQ(map->IsInViewRange(object, Camera()), c.inRange) << c.name;
    }

    // The distance is taken to a point 4/7 up the object; flat, only the horizontal part counts.
    Decoration enemy(nullptr, 1.0f);
    enemy.kind = EntityKind::kEnemy;
    enemy.height = 38.0f;
    // 38 x 4/7 is about 21.7, so the measured point lies level with the eye at 32 and the distance
    // is just the 600 ahead.
    enemy.position = StoredAt(600.0f, 0.0f, kEye.y - 38.0f * 0.571428597f);
    ASSERT_TRUE(map->IsInViewRange(enemy, Camera()));
    EXPECT_FLOAT_EQ(enemy.viewDistance, 600.0f);
    // With the height counted the distance would now be about 3049; the unchanged 600 below shows
    // that it is left out.
    enemy.position.y = 3000.0f;
    enemy.flatViewDistance = true;
    ASSERT_TRUE(map->IsInViewRange(enemy, Camera()));
    EXPECT_FLOAT_EQ(enemy.viewDistance, 600.0f);
}

TEST_F(MapCullingTest, BehindTheCameraOnlyAlwaysVisibleAndSkippingModelsStay)
{
    const sf::Vector3f behind = StoredAt(-100.0f, 0.0f);
    Enemy& alwaysModel = AddEnemy(behind, true);
    alwaysModel.alwaysVisible = true;
    Enemy& plainModel = AddEnemy(behind, true);
    Decoration& skippingModel = AddDecoration(behind, true, true);
    Decoration& skippingSprite = AddDecoration(behind, false, true);
    Enemy& alwaysSprite = AddEnemy(behind);
    alwaysSprite.alwaysVisible = true;
    Pickup& alwaysModelPickup = Add(map->pickups, behind, true);
    alwaysModelPickup.alwaysVisible = true;
    Decoration& ahead = AddDecoration(StoredAt(300.0f, 0.0f), true, false);
    Decoration& plainDecoration = AddDecoration(behind, true, false);

    map->FindVisibleObjects(Camera());

    EXPECT_TRUE(Contains(map->visibleModels, &alwaysModel));
    EXPECT_FALSE(Contains(map->visibleModels, &plainModel));
    EXPECT_FALSE(plainModel.visible);
    EXPECT_TRUE(Contains(map->visibleModels, &skippingModel));
    EXPECT_TRUE(skippingModel.visible);
    // Sprites stay listed; the drawing passes over those that are neither visible nor always visible.
    EXPECT_TRUE(Contains(map->visibleSprites, &skippingSprite));
    // The flag that makes the skipping model visible does not do so for a sprite.
    EXPECT_FALSE(skippingSprite.visible);
    EXPECT_TRUE(Contains(map->visibleSprites, &alwaysSprite));
    // A pickup's model is dropped although the same flag keeps an enemy's model in the same place.
    EXPECT_FALSE(Contains(map->visibleModels, &alwaysModelPickup));
    EXPECT_FALSE(alwaysModelPickup.visible);
    EXPECT_TRUE(Contains(map->visibleModels, &ahead));
    EXPECT_TRUE(ahead.visible);
    EXPECT_FLOAT_EQ(ahead.viewDepth, 300.0f);
    EXPECT_FALSE(Contains(map->visibleModels, &plainDecoration));
    // The depth is signed along the view direction and is written for dropped objects too.
    EXPECT_FLOAT_EQ(plainDecoration.viewDepth, -100.0f);
    // Of the eight objects three are dropped: the plain enemy, the pickup and the plain
    // decoration. The total of five also shows that nothing is listed twice.
    EXPECT_EQ(map->visibleModels.size() + map->visibleSprites.size(), 5u);
}

TEST_F(MapCullingTest, ObjectsHalfBesideTheCameraPlaneCountByTheirSize)
{
    Decoration& small = AddDecoration(StoredAt(-10.0f, 0.0f), true, false);
    Decoration& wide = AddDecoration(StoredAt(-10.0f, 0.0f), true, false);
    // Both objects lie 10 units behind the camera plane; a size of 16 reaches across it, the
    // default size does not.
    wide.size = 16.0f;
    map->FindVisibleObjects(Camera());
    EXPECT_FALSE(Contains(map->visibleModels, &small));
    EXPECT_TRUE(Contains(map->visibleModels, &wide));
}

// A row of wall cells between the camera and the objects; the sight tests run only when the
// visibility timer has run out, so what went out of sight stays drawn until then.
TEST_F(MapCullingTest, AnObjectBehindAWallStaysVisibleUntilTheNextSightTest)
{
    EmptyGameResources store;
    store.Open(settings);
    store->tileKinds = {2};
    store->tileTextures.resize(1);
    Decoration& model = AddDecoration(StoredAt(400.0f, 0.0f), true, false);
    Decoration& sprite = AddDecoration(StoredAt(400.0f, 40.0f), false, false);
    model.size = sprite.size = 8.0f;

    // The first pass runs its sight tests over open ground. The flags must be true before the wall
    // goes up, or finding them still true afterwards would prove nothing.
    map->visibilityTimer = 0.0f;
    map->FindVisibleObjects(Camera());
    ASSERT_TRUE(model.visible);
    ASSERT_TRUE(sprite.visible);

    // Cells are 64 units wide: 2200 / 64 = 34.375 is cut to row 34, world z 2176 to 2240, between
    // the eye at 2000 and the objects at 2400.
    const int32_t row = static_cast<int32_t>((kEye.z + 200.0f) / 64.0f);
    // Columns 20 to 43 span x 1280 to 2816, far to both sides of the sight lines to x 2000 and
    // 2040.
    for (int32_t column = 20; column < 44; ++column)
        map->tileLayers[0].Set(column, row, 1);
    // Some time is left on the timer, so this pass does no sight tests and the new wall has no
    // effect yet.
    map->visibilityTimer = 0.05f - 0.02f;
    map->FindVisibleObjects(Camera());
    EXPECT_TRUE(model.visible);
    EXPECT_TRUE(Contains(map->visibleModels, &model));
    EXPECT_TRUE(sprite.visible);

    // With the timer run out the wall is noticed: the model leaves its list, while the sprite
    // stays listed and only loses its flag.
    map->visibilityTimer = 0.0f;
    map->FindVisibleObjects(Camera());
    EXPECT_FALSE(model.visible);
    EXPECT_FALSE(Contains(map->visibleModels, &model));
    EXPECT_FALSE(sprite.visible);
    EXPECT_TRUE(Contains(map->visibleSprites, &sprite));
}

TEST_F(MapCullingTest, ProjectilesAndExplosionsInRangeAreSprites)
{
    Projectile& near = Add(map->projectiles, StoredAt(100.0f, 0.0f));
    Add(map->projectiles, StoredAt(5000.0f, 0.0f));
    Explosion& blast = Add(map->explosions, StoredAt(-100.0f, 0.0f));
    map->FindVisibleObjects(Camera());
    // The whole list is compared, which fixes the order as well: projectiles come before
    // explosions, and the projectile 5000 ahead is out of range.
    EXPECT_EQ(map->visibleSprites, (std::vector<Entity*>{&near, &blast}));
    EXPECT_TRUE(near.visible);
    EXPECT_FALSE(blast.visible);  // behind the camera
}

TEST(DrawCone, ReachesBesideTheCameraFromAnApexBehindIt)
{
    struct Case {
        float aside, ahead, pitch;
        bool passes;
    };
    // With the apex 196 behind, the cone reaches about 339 to each side at the camera.
    const Case cases[] = {
        {300.0f, 0.0f, 0.0f, true},    {-300.0f, 0.0f, 0.0f, true}, {400.0f, 0.0f, 0.0f, false},
        {0.0f, 5000.0f, 0.0f, true},   {0.0f, -100.0f, 0.0f, true}, {0.0f, -250.0f, 0.0f, false},
        {400.0f, 0.0f, 30.0f, true},  // looking down moves the apex back by 1.438 a degree
        {400.0f, 0.0f, -30.0f, false},
    };
    for (const Case& c : cases) {
        // At pitch 30 the apex moves back by 30 x 1.438, about 43, to 239 behind the camera. The
        // reach there grows in proportion from 339 to about 414, so 400 aside passes.
        const DrawCone cone = MakeDrawCone(Camera(c.pitch));
        // The height of 500 shows that only the horizontal position counts: the point 100 behind
        // the camera is 96 in front of the apex and far above it, yet it passes.
        EXPECT_EQ(PassesDrawCone(cone, StoredAt(c.ahead, c.aside, 500.0f)), c.passes)
            << c.aside << " aside, " << c.ahead << " ahead, pitch " << c.pitch;
    }
    // An object at the apex itself: no direction, no pass.
    const DrawCone cone = MakeDrawCone(Camera());
    EXPECT_FALSE(PassesDrawCone(cone, StoredAt(-196.0f, 0.0f)));
}

}  // namespace
