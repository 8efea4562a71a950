// Build mode's controller: its items, the aim on the grid, placing, the keys and saving.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "build_mode_fixture.h"
#include "entities/factory/definition_assets.h"
#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "support/model_file_writer.h"
#include "world/collision/collision_world.h"

namespace {

using Key = sf::Keyboard;

TEST_F(BuildModeTest, StartsWithTheDecorationsInDefinitionOrderAndTakesTheWeaponsOnItsFirstUpdate)
{
    EXPECT_EQ(build().name, "BUILDCONTROLLER");
    EXPECT_EQ(build().items, (std::vector<std::string>{"Barrel", "Urn"}));
    EXPECT_GT(build().lineSpacing, 10);
    EXPECT_EQ(build().grid, 4);
    EXPECT_TRUE(build().active);
    EXPECT_EQ(ghost().name, "Barrel");
    EXPECT_EQ(ghost().mesh->rotation.y, 0.0f);  // no model record: unturned, unscaled
    EXPECT_EQ(ghost().mesh->scale, sf::Vector3f(1.0f, 1.0f, 1.0f));

    // A second controller of a level whose player holds weapons: its first update empties the hand.
    NewBuildModeHoldingWeapons();
    EXPECT_TRUE(player().weapons[0].owned);
    Frame();
    EXPECT_FALSE(player().weapons[0].owned);
    EXPECT_FALSE(player().weapons[3].owned);
    EXPECT_EQ(player().currentWeapon, -1);
    EXPECT_EQ(player().cycleIndex, -1);
}

TEST_F(BuildModeTest, TheGhostSnapsDownToTheGridWhereTheAimMeetsTheFloor)
{
    // Aimed at x 70, grid z 5 (stored -5): rounding goes down, not toward zero.
    struct Case {
        int32_t grid;
        float x;
        float z;
    };
    for (const Case& c : {Case{4, 68.0f, -8.0f}, Case{1, 70.0f, -5.0f}, Case{32, 64.0f, -32.0f}}) {
        SCOPED_TRACE(c.grid);
        build().grid = c.grid;
        Frame();
        EXPECT_EQ(ghost().position, sf::Vector3f(c.x, 0.0f, c.z));
        EXPECT_TRUE(ghost().alwaysVisible);
    }

    // A raised floor of the level answers the aim; an enemy's shape does not.
    world.collisionWorld->AddRectangle(64.0f, 0.0f, 0.0f, 64.0f, 64.0f, 24.0f, Collision::kGroupEnemies);
    build().grid = 4;
    Frame();
    EXPECT_EQ(ghost().position.y, 0.0f);
    world.collisionWorld->AddRectangle(64.0f, 0.0f, 0.0f, 64.0f, 64.0f, 16.0f, Collision::kGroupMapGeometry);
    Tap(Key::Y);
    Tap(Key::Y);
    Tap(Key::H);
    EXPECT_EQ(build().heightOffset, 1);
    Frame();
    EXPECT_EQ(ghost().position, sf::Vector3f(68.0f, 17.0f, -8.0f));
}

TEST_F(BuildModeTest, QAndEChangeTheGridBetween1And32)
{
    for (int i = 0; i < 5; ++i)
        Tap(Key::Q);
    EXPECT_EQ(build().grid, 1);
    for (int i = 0; i < 40; ++i)
        Tap(Key::E);
    EXPECT_EQ(build().grid, 32);
}

TEST_F(BuildModeTest, ClicksWithoutMovingStackCopiesOnOneSpotAndPrintTheirPlacement)
{
    ghost().offset = {1.0f, 2.0f, 3.0f};
    ghost().mesh->rotation.y = 90.0f;
    ghost().mesh->scale = {0.5f, 0.5f, 0.5f};
    testing::internal::CaptureStdout();
    Frame({}, {0});
    Frame();
    Frame({}, {0});
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_EQ(build().placed.size(), 2u);
    for (const auto& copy : build().placed) {
        EXPECT_EQ(copy->name, "Barrel");
        EXPECT_EQ(copy->position, sf::Vector3f(69.0f, 2.0f, -5.0f));
        EXPECT_EQ(copy->offset, sf::Vector3f());
        EXPECT_EQ(copy->mesh->rotation, sf::Vector3f(0.0f, 90.0f, 0.0f));
        EXPECT_EQ(copy->mesh->scale, sf::Vector3f(0.5f, 0.5f, 0.5f));
        EXPECT_NE(copy.get(), build().ghost.get());
    }
    const std::string lines = "Pos X: 69 Y: 2 Z: -5\nRot X: 0 Y: 90 Z: 0\nScale X: 0.5 Y: 0.5 Z: 0.5\n";
    EXPECT_EQ(printed, lines + lines);

    build().SaveEntities();
    const std::string line = "entity spawnatpos Barrel 69 5 2 0 0 90 0.5 0.5 0.5 \n";
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Data/Scripts/CourtyardEnt.script"),
              "procedure LoadEntities\n" + line + line + "end");
}

TEST_F(BuildModeTest, ArrowsChangeTheEditedValueAndBothShiftsMultiplyTheStepBy100)
{
    struct Case {
        int32_t mode;
        sf::Vector3f offset;
        float yaw;
        sf::Vector3f scale;
    };
    const Case cases[] = {
        {0, {100, 0, 0}, 0, {1, 1, 1}}, {1, {0, 0, 100}, 0, {1, 1, 1}}, {2, {0, 100, 0}, 0, {1, 1, 1}},
        {3, {0, 0, 0}, 0, {1, 1, 1}},   {4, {0, 0, 0}, 0, {1, 1, 1}},   {5, {0, 0, 0}, 100, {1, 1, 1}},
        {6, {0, 0, 0}, 0, {11, 1, 1}},  {7, {0, 0, 0}, 0, {1, 1, 11}},  {8, {0, 0, 0}, 0, {1, 11, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        build().SelectItem();  // a fresh ghost
        build().editMode = c.mode;
        Tap(Key::Right, {Key::LShift, Key::RShift});
        EXPECT_EQ(ghost().offset, c.offset);
        EXPECT_EQ(ghost().mesh->rotation, sf::Vector3f(0.0f, c.yaw, 0.0f));
        EXPECT_NEAR(ghost().mesh->scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(ghost().mesh->scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(ghost().mesh->scale.z, c.scale.z, 1e-5f);
    }
    // One Shift: 10; none: 1; Left wins over Right.
    build().SelectItem();
    build().editMode = 0;
    Tap(Key::Left, {Key::RShift});
    Tap(Key::Right);
    Tap(Key::Right, {Key::Left});
    EXPECT_EQ(ghost().offset.x, -10.0f);
}

TEST_F(BuildModeTest, EditModesWrapWithinZeroToEight)
{
    Tap(Key::Up);
    EXPECT_EQ(build().editMode, 8);
    Tap(Key::Down);
    EXPECT_EQ(build().editMode, 0);
    Tap(Key::Down);
    EXPECT_EQ(build().editMode, 1);
}

TEST_F(BuildModeTest, AHeldArrowRepeatsAfterAPause)
{
    // The press steps at once; the hold steps again once past 0.4 s and then every 0.05 s.
    Frame({Key::Right}, {}, 0.15f);
    EXPECT_EQ(ghost().offset.x, 1.0f);
    Frame({Key::Right}, {}, 0.15f);  // held 0.3 s
    EXPECT_EQ(ghost().offset.x, 1.0f);
    Frame({Key::Right}, {}, 0.15f);  // 0.45 s
    EXPECT_EQ(ghost().offset.x, 2.0f);
    Frame({Key::Right}, {}, 0.03f);  // 0.35 + 0.03
    EXPECT_EQ(ghost().offset.x, 2.0f);
    Frame({Key::Right}, {}, 0.03f);  // 0.41
    EXPECT_EQ(ghost().offset.x, 3.0f);
    Frame();
    Frame({Key::Right}, {}, 0.3f);  // let go in between: the pause starts again
    EXPECT_EQ(ghost().offset.x, 4.0f);
    Frame({Key::Right}, {}, 0.05f);
    EXPECT_EQ(ghost().offset.x, 4.0f);
}

TEST_F(BuildModeTest, TAndGStepThroughTheItemsWithinTheList)
{
    Tap(Key::T);
    EXPECT_EQ(build().selected, 0);
    Tap(Key::G);
    EXPECT_EQ(build().selected, 1);
    EXPECT_EQ(ghost().name, "Urn");
    Tap(Key::G);
    EXPECT_EQ(build().selected, 1);
    // Held past the pause: stays in the list and selects again.
    for (int i = 0; i < 5; ++i)
        Frame({Key::G}, {}, 0.1f);
    EXPECT_EQ(build().selected, 1);
    EXPECT_EQ(ghost().name, "Urn");
    Tap(Key::T);
    EXPECT_EQ(ghost().name, "Barrel");
}

TEST_F(BuildModeTest, HeldTOrGStepsOnThePressThenPast04SecondsAndEvery002SecondsAfter)
{
    for (int k = 2; k < 10; ++k) {
        const std::string name = "Crate" + std::to_string(k);
        WriteFileBytes(dir.Path() / ("Data/Sprites/Decorations/" + name + "0.png"), PngBytes(4, 4));
        AddDecoration(name);
    }
    RestartBuildMode();
    ASSERT_EQ(build().items.size(), 10u);
    // Frames of 7 ms: the press steps, then the first frame past 0.4 s (0.406 s), then every third
    // frame (21 ms, the first past 0.02 s).
    const std::vector<int> expected = {1, 58, 61, 64, 67, 70};
    struct Case {
        int key;
        int32_t from, step;
    };
    for (const Case& c : {Case{Key::G, 0, 1}, Case{Key::T, 9, -1}}) {
        SCOPED_TRACE(c.key == Key::G ? "G" : "T");
        build().selected = c.from;
        Frame();
        std::vector<int> stepped;
        for (int frame = 1; frame <= 72; ++frame) {
            const int32_t before = build().selected;
            Frame({c.key}, {}, 0.007f);
            if (build().selected != before) {
                stepped.push_back(frame);
                EXPECT_EQ(build().selected, before + c.step);
            }
        }
        EXPECT_EQ(stepped, expected);
        EXPECT_EQ(ghost().name, build().items[static_cast<std::size_t>(build().selected)]);
    }
}

TEST_F(BuildModeTest, AnItemShowsTheMD3OfItsModelRecordTurnedHalfRoundFromTheRecordsYawAndScaled)
{
    // One MD3 file named by three records. Urn's record asks for another kind of file: the loader
    // falls back to the MD3 and the table shares it, but build mode shows only an MD3 record's model.
    MD3SurfaceSpec surface;
    surface.vertices = {{0, 0, 0}, {640, 0, 0}, {0, 640, 1280}};
    const std::vector<std::uint8_t> bytes = WriteMD3({surface}).bytes;
    const std::filesystem::path file = dir.Path() / "Data/Models/cask.md3";
    WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));
    const auto record = [this](const std::string& name, const char* extension, float yaw, float scale) {
        ModelInfo& entry = store->decorationModels["w" + name];
        entry.modelName = "cask";
        entry.modelExtension = extension;
        entry.yawOffset = yaw;  // word 7 of the line
        entry.scale = scale;
    };
    record("Barrel", ".md3", 30.0f, 2.0f);
    record("Urn", ".obj", -90.0f, 0.5f);
    record("Keg", ".md3", 0.0f, 1.0f);
    AddDecoration("Keg");
    WriteFileBytes(dir.Path() / "Data/Sprites/Decorations/Keg0.png", PngBytes(4, 4));
    RestartBuildMode();  // its first item, Barrel, loads the file
    // From now on only a model shared with Barrel's record can show it.
    ASSERT_TRUE(std::filesystem::remove(file));

    struct Case {
        const char* name;
        int32_t item;
        bool model;
        float yaw, scale;
    };
    const Case cases[] = {
        {"Urn", 1, false, 90.0f, 0.5f},
        {"Keg", 2, true, 180.0f, 1.0f},
        {"Barrel", 0, true, 210.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build().selected = c.item;
        build().SelectItem();
        ASSERT_NE(build().ghost, nullptr);
        ASSERT_NE(ghost().mesh, nullptr);
        EXPECT_EQ(ghost().name, c.name);
        EXPECT_EQ(ghost().ownModel != nullptr, c.model);
        if (!c.model) {
            ASSERT_NE(ghost().mesh->texture, nullptr);
            EXPECT_EQ(ghost().mesh->texture->getSize(), sf::Vector2u(20, 40)) << "its picture instead";
        }
        EXPECT_EQ(ghost().mesh->rotation.y, c.yaw);
        EXPECT_EQ(ghost().mesh->scale, sf::Vector3f(c.scale, c.scale, c.scale));
    }
}

TEST_F(BuildModeTest, AModelGhostTakesTheSharedModelsOffsetNotWhereALevelObjectLastDrewIt)
{
    WriteFileBytes(dir.Path() / "Data/Models/cask.md3", TriangleMD3File());
    ModelInfo& entry = store->decorationModels["wBarrel"];
    entry.modelName = "cask";
    entry.modelExtension = ".md3";
    RestartBuildMode();
    ASSERT_NE(entry.cachedModel.get(), nullptr);
    // A barrel of the level drew the shared model last: its place in the world and its offset.
    entry.cachedModel->position = {640.0f, 0.0f, 320.0f};
    entry.cachedModel->offset = {0.0f, 8.0f, 0.0f};
    build().SelectItem();
    ASSERT_NE(ghost().ownModel, nullptr);

    EXPECT_EQ(ghost().offset, sf::Vector3f(0.0f, 8.0f, 0.0f));
    EXPECT_EQ(ghost().ownModel->offset, sf::Vector3f());
    testing::internal::CaptureStdout();
    Frame({}, {0});
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(build().placed.size(), 1u);
    EXPECT_EQ(build().placed.front()->position, sf::Vector3f(68.0f, 8.0f, -8.0f)) << "the aimed cell, raised by 8";
}

TEST_F(BuildModeTest, APictureLoadedForTheGhostLeavesTheDefinitionsAssetsToTheFactory)
{
    Tap(Key::G);
    ASSERT_NE(ghost().mesh, nullptr);
    ASSERT_NE(ghost().mesh->texture, nullptr);
    EXPECT_EQ(ghost().mesh->texture->getSize(), sf::Vector2u(20, 40));
    // A centred quad of 0.4 times the picture.
    EXPECT_EQ(ghost().mesh->positions.front(), sf::Vector3f(-4.0f, 8.0f, 0.0f));
    // The Urn definition still counts as not loaded, so a decoration made later loads it whole.
    EXPECT_FALSE(DecorationAssetsLoaded(*store->decorations[1]));
}

TEST_F(BuildModeTest, SwitchedOffItGivesTheWeaponsBackAndSwitchedOnTakesThemAgain)
{
    RestartBuildMode();
    NewBuildModeHoldingWeapons();
    Frame();
    ASSERT_FALSE(player().weapons[3].owned);
    ASSERT_EQ(player().currentWeapon, -1);

    player().weapons[5].owned = true;  // given while building (a script): kept
    SwitchBuildMode(player());
    Frame();
    for (int slot : {0, 3, 5})
        EXPECT_TRUE(player().weapons[static_cast<std::size_t>(slot)].owned) << slot;
    EXPECT_FALSE(player().weapons[1].owned);
    EXPECT_EQ(player().cycleIndex, 3);

    SwitchBuildMode(player());
    Frame();
    for (int slot : {0, 3, 5})
        EXPECT_FALSE(player().weapons[static_cast<std::size_t>(slot)].owned) << slot;
    EXPECT_EQ(player().currentWeapon, -1);
}

TEST_F(BuildModeTest, SwitchedOffItNeitherAimsNorPlacesAndTheSameControllerComesBack)
{
    PlayerBuildController* first = player().buildController;
    SwitchBuildMode(player());
    EXPECT_FALSE(build().active);
    Aim({200.0f, 100.0f, 200.0f}, {0.0f, -1.0f, 0.0f});
    Frame({}, {0});
    EXPECT_TRUE(build().placed.empty());
    EXPECT_EQ(ghost().position, sf::Vector3f(68.0f, 0.0f, -8.0f));
    SwitchBuildMode(player());
    EXPECT_TRUE(build().active);
    EXPECT_EQ(player().buildController, first);
    EXPECT_EQ(std::count_if(player().controllers.begin(), player().controllers.end(),
                            [](const EntityController* c) { return c->name == "BUILDCONTROLLER"; }),
              1);
}

}  // namespace
