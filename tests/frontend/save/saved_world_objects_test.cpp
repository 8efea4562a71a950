/*
 * Checks the text form of the projectiles, doors and lights of a saved level. An example is
 * formatted, compared with a fixed text, parsed and formatted again. Doors and lights are optional
 * blocks, so an empty count line (absent) has to stay distinct from a count of 0 (present, with
 * none in it). The last test edits the good text and expects Parse to name the line and what it
 * wanted there.
 */
#include <gtest/gtest.h>

#include <string>

#include "block_text.h"

#include "frontend/save/saved_world_objects.h"

namespace {

SavedWorldObjects ExampleWorldObjects()
{
    SavedWorldObjects objects;
    SavedProjectile& shot = objects.projectiles.emplace_back();
    shot.position = {100.5f, 32.0f, -500.25f};
    // One third is written with six digits as 0.333333, so the value read back is not exactly this
    // one. The round trip therefore compares texts, which stay the same.
    shot.direction = {1.0f / 3.0f, 0.0f, -1.0f};
    shot.damage = 40;
    shot.spread = -1;
    shot.speed = 1000000.0f;
    shot.explosion = 32.0f;
    shot.lifetime = 2.5f;
    shot.weaponIndex = 1;
    shot.shooterDefinition = 0;
    shot.shooterId = 0;  // the player
    // This emplace_back may move the first element, so shot must not be used from here on.
    SavedProjectile& enemyShot = objects.projectiles.emplace_back();
    enemyShot.shooterMapCode = 9;
    enemyShot.speed = 250.0f;
    enemyShot.impact = 1.5f;
    enemyShot.shooterDefinition = 2;
    enemyShot.shooterId = 77;
    // doors and lights hold an empty list from the start, which is why they can be filled without
    // being set first.
    objects.doors->push_back(
        {1.25f, -100.0f, 90.0f, -100.0f, 0.0f, 2, true, true, {96.0f, 32.0f, -160.0f}, {96.0f, 32.0f, -160.0f}});
    objects.lights->push_back({true, 80.0f, 0.0f, {1.0f, 0.5f, 0.25f}, {32.0f, 48.0f, 96.0f}, {0.0f, 64.0f, 0.0f}});
    return objects;
}

TEST(SavedWorldObjects, WritesTheThreeBlocksAndReadsThemBack)
{
    const std::string text = Formatted(ExampleWorldObjects());
    // A projectile line has sixteen numbers. The first is the shooter's map code, and the last
    // four are lifetime, weapon index, shooter definition and shooter id; fields left unset above
    // show their defaults, such as -1 for the weapon index of the second shot.
    EXPECT_EQ(text,
              "2\n"
              "-1 100.5 32 -500.25 0.333333 0 -1 40 -1 1e+06 32 0 2.5 1 0 0\n"
              "9 0 0 0 0 0 0 0 0 250 0 1.5 0 -1 2 77\n"
              "1\n1.25 -100 90 -100 0 2 1 1 96 32 -160 96 32 -160\n"
              "1\n1 80 0 1 1 0.5 0.25 32 48 96 0 64 0\n");
    SavedWorldObjects read;
    std::string error;
    ASSERT_TRUE(Parse(text, read, error)) << error;
    ASSERT_EQ(read.projectiles.size(), 2u);
    EXPECT_EQ(read.projectiles[0].speed, 1000000.0f);
    EXPECT_EQ(read.projectiles[0].weaponIndex, 1);
    EXPECT_EQ(read.projectiles[0].position, (sf::Vector3f{100.5f, 32.0f, -500.25f}));
    EXPECT_EQ(read.projectiles[1].shooterId, 77u);
    EXPECT_EQ(read.projectiles[1].impact, 1.5f);
    EXPECT_EQ(Formatted(read), text);
}

TEST(SavedWorldObjects, EmptyCountLinesLeaveTheDoorsAndLightsOutButZeroCountsDoNot)
{
    SavedWorldObjects read;
    std::string error;
    ASSERT_TRUE(Parse("0\n\n\n", read, error)) << error;
    EXPECT_FALSE(read.doors.has_value());
    EXPECT_FALSE(read.lights.has_value());
    // Absent blocks are written as empty lines again, so saving anew does not turn them into zero
    // counts.
    EXPECT_EQ(Formatted(read), "0\n\n\n");

    ASSERT_TRUE(Parse("0\n0\n0\n", read, error)) << error;
    // Both are asserted to be present before they are dereferenced below.
    ASSERT_TRUE(read.doors && read.lights);
    EXPECT_TRUE(read.doors->empty());
    EXPECT_TRUE(read.lights->empty());
}

TEST(SavedWorldObjects, ADamagedBlockIsRefusedAtItsLine)
{
    const std::string good = Formatted(ExampleWorldObjects());
    const auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"projectile count", "x" + good, "line 1: expected the count of projectiles, found \"x2\""},
        {"short projectile line", replaced(" -1 2 77\n", " -1 2\n"),
         "line 3: expected projectile line of sixteen numbers, found \"9 0 0 0 0 0 0 0 0 250 0 1.5 0 -1 2\""},
        {"word in a door line", replaced("1.25 -100", "open -100"),
         "line 5: expected door line of fourteen numbers, found \"open -100 90 -100 0 2 1 1 96 32 -160 96 32 -160\""},
        {"negative light count", replaced("\n1\n1 80", "\n-1\n1 80"),
         "line 6: expected the count of lights (or an empty line), found \"-1\""},
        {"fewer lights than counted", replaced("\n1\n1 80", "\n2\n1 80"),
         "line 8: expected light 2 of 2 (the file ends)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedWorldObjects read;
        std::string error;
        EXPECT_FALSE(Parse(c.text, read, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
