/*
 * Fills a game with texts that are hard to store, saves it, loads it through a new menu and saves
 * it again, expecting the same values and the same file. SetUp gives the test a data folder of its
 * own and finds the level; the test then loads that level afresh for each text, and SetEveryText
 * puts the text wherever a save holds one. The whole run is made once for each data folder name,
 * since paths are saved too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_level_fixture.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "media/assets/loaders.h"
#include "support/demo_level.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"

namespace {

struct AwkwardText {
    const char* name;
    std::string text;
};

std::string HighBytes()
{
    std::string bytes;
    // The counter is an int because a char could not pass 0xFF, and the loop would not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

std::string Thousand()
{
    std::string text;
    while (text.size() < 1000)
        text += "ab #\"\\ ";
    // The piece has 7 characters, so 143 of them make 1,001 and the cut drops one blank. The text
    // therefore ends in a backslash, directly before the closing quote of its saved form.
    return text.substr(0, 1000);
}

const AwkwardText kTexts[] = {
    {"a blank", "two words"},
    {"a quote", "say \"hi\""},
    {"a hash", "a#b"},
    {"a trailing backslash", "ends in \\"},
    {"a line feed", "line\nfeed"},
    {"bytes 0x80 to 0xFF", HighBytes()},
    {"1,000 characters", Thousand()},
};

// The demo's first level in a data folder of the test's own: the demo's files linked in, beside a
// folder of pictures whose names hold the awkward texts.
class CourtyardAwkwardTextsTest : public LevelStatesTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        std::filesystem::create_directory("Saves");
        const std::filesystem::path folder = GetParam();
        std::filesystem::create_directories(folder);
        // Linking entry by entry leaves the folder itself a real one, so the pictures made later
        // land here and not among the demo's files. A link's target is resolved from the link's
        // own place, so the demo path has to be absolute.
        for (const auto& entry : std::filesystem::directory_iterator(STOREY_DEMO_DATA_DIR))
            std::filesystem::create_directory_symlink(entry.path(), folder / entry.path().filename());
        // The slash belongs to the value, because paths are made by plain joining, as in
        // DataFolder + t.
        data_.emplace(folder.string() + "/");
        LoadDemoDefinitions(*store);
        const auto& levels = store->levels;
        const auto courtyard = std::find_if(levels.begin(), levels.end(),
                                            [](const MapInfo& level) { return level.mapFile == "Courtyard.map"; });
        ASSERT_NE(courtyard, levels.end());
        courtyard_ = static_cast<int32_t>(courtyard - levels.begin());
    }
    void TearDown() override
    {
        // The base class is torn down first, while the test's data folder is still in force.
        LevelStatesTest::TearDown();
        data_.reset();
    }

    // A picture inside the data folder whose path holds the text (cut into folders of 200 bytes,
    // the most a file name takes). Its file stands where the picture loader looks, which drops
    // the bytes above 0x7F from a path.
    static std::string PictureHolding(const std::string& text)
    {
        std::string path = "Awkward/";
        // 1,000 characters become four folders of 200 and a file name of 204 with its ending; the
        // last piece gets no slash.
        for (std::size_t at = 0; at < text.size(); at += 200)
            path += text.substr(at, 200) + (at + 200 < text.size() ? "/" : "");
        path += ".png";
        const std::filesystem::path file = CleanAssetPath(DataFolder + path);
        std::filesystem::create_directories(file.parent_path());
        WriteFileBytes(file, PngBytes(4, 4));
        // The path goes back with the text whole and without the data folder, as the save is to
        // hold it.
        return path;
    }

    // Every text a save holds, from the scene's block to the shader uniforms, set to the text.
    void SetEveryText(const std::string& t)
    {
        Map& level = *world.map;
        vn.currentScene = t;
        vn.images[t] = t;
        vn.GetTexture(t);
        auto object = std::make_unique<VNObject>();
        object->name = t;
        auto* button = new VNButtonComponent(t, {t, "after"});
        button->name = t;
        button->owner = object.get();
        object->AddController(button);
        auto* move = new VNMoveComponent(t, t, 0.0f, 0.0f, 0.0f);
        move->owner = object.get();
        object->AddController(move);
        // Taken before the object moves into the list; moving a unique_ptr leaves the object at
        // its address, so both pointers stay good.
        vn.hovered = vn.pressed = object.get();
        vn.objects.push_back(std::move(object));
        vn.deferredCommands.push_back({t, {t, "after"}, t});
        // One entry beside the command pushed above, which keeps the two lists equally long.
        vn.deferredCommandLines.push_back(-1);
        vn.backgroundName = t;
        vn.music.path = t;

        Script& script = engine.scripts[t];
        script.localVariables[t] = t;
        engine.currentScript = t;
        level.mapVariables[t] = t;
        engine.globalVariables[t] = t;

        Weapon& gun = level.player->weapons[1];
        // In memory the path starts with the data folder; the save leaves that part out and the
        // load puts it back, as the test checks.
        gun.modelTexture = DataFolder + t;
        gun.variables[t] = t;
        for (const auto& entity : level.entities) {
            if (auto* enemy = dynamic_cast<Enemy*>(entity.get())) {
                enemy->customTextureName = DataFolder + t;
                enemy->customTexture = true;
                enemy->variables[t] = t;
                // One enemy is enough to carry the texts, so the search ends at the first.
                break;
            }
        }

        // A real file is needed, because loading the game reads the picture again from its saved
        // path.
        const std::string picture = PictureHolding(t);
        store->hudImages[t].path = picture;
        store->hudMasks[t].path = picture;
        store->hudTexts[t] = {t, 14.0f, 0.5f, 0.75f, 2.0f, sf::Color(255, 128, 0), false};
        store->currentShaderName = t;
        ShaderUniforms& uniforms = store->shaderUniforms[t];
        uniforms.floats[t] = 0.5f;
        uniforms.vec3s[t] = {1.0f, 2.0f, 3.0f};
        uniforms.textures[t] = t;
    }

    // Optional, so that the folder can be set after the base class is set up and given back at a
    // chosen moment in TearDown.
    std::optional<ScopedDataFolder> data_;
    int32_t courtyard_ = -1;
};

TEST_P(CourtyardAwkwardTextsTest, EveryTextComesBackAndASecondSaveWritesTheSameFile)
{
    for (const AwkwardText& awkward : kTexts) {
        SCOPED_TRACE(awkward.name);
        const std::string& t = awkward.text;
        LoadLevel(courtyard_, false);
        ASSERT_TRUE(world.map && world.map->built);
        vn.Reset();
        // Entries under the previous text's name would otherwise be saved along with the current
        // ones.
        store->hudImages.clear();
        store->hudMasks.clear();
        store->hudTexts.clear();
        engine.globalVariables.clear();
        SetEveryText(t);
        menu.returnTo = &vn;
        CurrentGameState = &menu;  // the Save page of the menu opened over the scene
        ASSERT_TRUE(menu.menu->SaveGame(SaveLevelTest::kSlot));
        const std::string first = ReadFileBytes(SaveLevelTest::kSlot);

        // A new menu has no memory of the save, so what comes back has to come from the file.
        menu.menu = std::make_unique<Menu>();
        ClearLog();
        ASSERT_TRUE(menu.menu->LoadGame(SaveLevelTest::kSlot)) << LogText();
        EXPECT_EQ(LogText().find("Failed to load game"), std::string::npos) << LogText();
        EXPECT_EQ(vn.backgroundName, t);
        // A missing variable would read as an empty string here, and since none of the texts is
        // empty the check would still fail.
        EXPECT_EQ(world.map->mapVariables[t], t);
        EXPECT_EQ(store->hudTexts.at(t).text, t);
        EXPECT_EQ(store->hudImages.count(t), 1u) << "its picture loads from the saved path";
        EXPECT_EQ(world.map->player->weapons[1].modelTexture, DataFolder + t);
        ASSERT_TRUE(menu.menu->SaveGame(SaveLevelTest::kSlot));
        const std::string second = ReadFileBytes(SaveLevelTest::kSlot);
        // The next object and sound numbers grow with a load, so they are taken out of both files
        // before the comparison.
        EXPECT_EQ(SaveLevelTest::WithoutNextNumbers(second), SaveLevelTest::WithoutNextNumbers(first));
        EXPECT_NE(first.find(QuoteSavedText(t)), std::string::npos);
        EXPECT_EQ(first.find(QuoteSavedText(DataFolder + t)), std::string::npos)
            << "the model textures are kept without the folder";
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolders, CourtyardAwkwardTextsTest, testing::Values("Data", "My Games #1/Data"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // folder names themselves cannot serve.
                             return info.index == 0 ? std::string("Plain") : std::string("BlankAndHash");
                         });

}  // namespace
