/*
 * Captures the presentation of a running level as a record, changes the live state or the record,
 * restores it and checks both the resulting state and the exact log text. The fixture's Capture
 * and Restore act on the same level, store and script engine, so a test can capture again after a
 * restore and compare the two records as formatted text. State outside the fixture takes part too:
 * the carried weapons and the running sound counter, which a restore moves on, so the expected
 * records take its new value before they are compared.
 */
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "block_text.h"

#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "entities/player_carry_over.h"
#include "frontend/save/presentation_restore.h"
#include "frontend/save/saved_presentation.h"
#include "media/shader/shader.h"
#include "media/sound/sound_containers.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"

namespace {

// A built 4 x 4 level with one weapon definition, pictures under "HUD/" of the data folder and a
// lighting shader "Glow" under "Shaders/".
class PresentationRestoreTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        AddLevel("Keep.map");
        store->weapons.push_back(std::make_unique<WeaponInfo>());
        LoadLevel(0, false);
        // Level() dereferences world.map unchecked. A fatal failure in SetUp makes GoogleTest skip
        // the test body, so no test runs without a built level.
        ASSERT_TRUE(world.map && world.map->built);
        std::filesystem::create_directories(DataFolder + "HUD");
        sf::Image picture;
        picture.create(2, 2, sf::Color(64, 128, 32));
        ASSERT_TRUE(picture.saveToFile(DataFolder + "HUD/Grey.png"));
        ASSERT_TRUE(picture.saveToFile(DataFolder + "HUD/Gone.png"));
        WriteFileBytes(DataFolder + "Shaders/Glow.vert", "void main() { gl_Position = ftransform(); }\n");
        WriteFileBytes(DataFolder + "Shaders/Glow.frag",
                       "uniform float strength;\nvoid main() { gl_FragColor = vec4(strength); }\n");
        // The tests compare the whole log with exact text, so lines left by the setup must be gone
        // before a body starts.
        ClearLog();
    }
    void TearDown() override
    {
        // The carried weapons are a global that outlives the fixture; without this reset, the
        // magazine and owned values one test sets would show up in the next test's capture.
        PlayerCarryOver = {};
        LevelStatesTest::TearDown();
    }

    Map& Level() { return *world.map; }
    SavedPresentation Capture() { return CapturePresentation(Level(), *store, engine); }
    void Restore(const SavedPresentation& p) { RestorePresentation(p, Level(), *store, engine); }

    // Sets the path but no texture, so a texture found on the element after a restore was loaded
    // by the restore from that path.
    void AddPicture(std::unordered_map<std::string, HudElement>& table, const std::string& name,
                    const std::string& path)
    {
        HudElement& element = table[name];
        element.path = path;
        element.x = 0.25f;
        element.rotation = 30.0f;
        element.autoscale = 2;
    }
};

TEST_F(PresentationRestoreTest, TheHudTheLevelLightWeaponValuesScriptsAndCarriedWeaponsComeBack)
{
    AddPicture(store->hudImages, "Logo", "HUD/Grey.png");
    AddPicture(store->hudImages, "Gone", "HUD/Gone.png");  // deleted after the save
    AddPicture(store->hudMasks, "Dark", "HUD/Grey.png");
    store->hudTexts["Hint"] = {"two words", 14.0f, 0.5f, 0.75f, 2.0f, sf::Color(255, 128, 0), false};
    Level().mapInfo->sunLight = {{0.5f, 0.25f, 1.0f, 1.0f}, {0.0f, -1.0f, 0.5f, 0.0f}};
    Level().mapInfo->ambientColor = sf::Color(20, 30, 40);
    store->weapons[0]->damage = 40;
    store->weapons[0]->projectileSpeed = 1000000.0f;
    engine.scripts["Gate"].localVariables = {{"mood", "very glad"}};
    PlayerCarryOver.magazine[0] = 6;
    PlayerCarryOver.owned[0] = 1;
    const SavedPresentation saved = Capture();
    // Removed after the capture and before the restore, so the record names a picture that no
    // longer exists on disk.
    std::filesystem::remove(DataFolder + "HUD/Gone.png");

    // Another game meanwhile; loading starts from empty HUD tables and scripts without locals.
    store->hudImages.clear();
    store->hudMasks.clear();
    store->hudTexts.clear();
    Level().mapInfo->ambientColor = sf::Color::White;
    store->weapons[0]->damage = 1;
    engine.scripts["Gate"].localVariables.clear();
    PlayerCarryOver = {};
    Restore(saved);

    // A picture that has vanished is dropped without a log line, unlike the refused entries of the
    // next test.
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(store->hudImages.count("Gone"), 0u) << "its picture is gone; the others stay";
    ASSERT_EQ(store->hudImages.count("Logo"), 1u);
    EXPECT_EQ(store->hudImages.at("Logo").texture->copyToImage().getPixel(0, 0), sf::Color(64, 128, 32));
    ASSERT_EQ(store->hudMasks.count("Dark"), 1u);
    // The picture's green is 128 and 255 - 128 = 127; a second inversion would turn 127 back into
    // 128.
    EXPECT_EQ(store->hudMasks.at("Dark").texture->copyToImage().getPixel(0, 0), sf::Color(127, 127, 127, 127))
        << "inverted once";
    EXPECT_EQ(store->hudTexts.at("Hint").text, "two words");
    EXPECT_EQ(store->hudTexts.at("Hint").colour, sf::Color(255, 128, 0, 255));
    EXPECT_EQ(Level().mapInfo->ambientColor, sf::Color(20, 30, 40));
    EXPECT_EQ(store->weapons[0]->damage, 40);
    EXPECT_EQ(engine.scripts["Gate"].localVariables.at("mood"), "very glad");
    EXPECT_EQ(PlayerCarryOver.magazine[0], 6);
    EXPECT_EQ(PlayerCarryOver.owned[0], 1);
    SavedPresentation expected = saved;
    expected.hudImages.erase(expected.hudImages.begin());  // "Gone", first by name
    // A capture records NextSoundId + 1, so the expected value is taken from the counter as it
    // stands after the restore; the number in the earlier record is out of date by now.
    expected.nextSoundId = NextSoundId + 1;                // raised by the load, as every load does
    EXPECT_EQ(Formatted(Capture()), Formatted(expected));
}

TEST_F(PresentationRestoreTest, EntriesTheGameCannotTakeAreLeftOutWithALineEach)
{
    SavedPresentation saved = Capture();
    saved.hudImages.push_back({"Up", 0, 0, 0, 1, 1, 0, 0, 0, "../Secret.png", 0});
    // The fixture defines one weapon, so of three lines the first fits and the last two are
    // reported. The carried weapons work alike: 1024 + 2 entries against 1024 slots leave two
    // over.
    saved.weaponValues.resize(3);
    saved.carried.resize(kWeaponSlots + 2);
    saved.scripts.push_back({"Missing", {{"a", "1"}}});
    saved.scripts.push_back({"../Out", {{"a", "1"}}});
    // The script exists on disk but the engine has not loaded it, which sets it apart from
    // "Missing", for which there is no file.
    WriteFileBytes(DataFolder + "Scripts/Extra.script", "print hi\n");
    saved.scripts.push_back({"Extra", {{"seen", "yes"}}});
    Restore(saved);
    // One comparison of the full text also fixes the order of the lines: HUD, weapon values,
    // scripts in their saved order, carried weapons last.
    EXPECT_EQ(LogText(),
              "Saved game: HUD image \"Up\", whose path \"../Secret.png\" leaves the data folder; left out\n"
              "Saved game: the last 2 of its 3 weapon value lines, beyond the game's 1 weapons; left out\n"
              "Saved game: the variables of script \"Missing\", which does not load; left out\n"
              "Saved game: the variables of script \"../Out\", whose name leaves the data folder; left out\n"
              "Saved game: the last 2 of its 1026 carried weapons, beyond the player's 1024 weapon slots; left out\n");
    ASSERT_NE(engine.FindScript("Extra"), nullptr) << "a script not loaded yet is loaded for its variables";
    EXPECT_EQ(engine.FindScript("Extra")->localVariables.at("seen"), "yes");
    // A failed load must not leave an empty script registered under the name.
    EXPECT_EQ(engine.FindScript("Missing"), nullptr);
}

// A saved name may hold any byte but NUL (a quoted save word gives back line feeds): quoted in a
// line of the log, it must not split the line in two.
TEST_F(PresentationRestoreTest, SavedNamesInItsLinesCannotSplitTheLog)
{
    SavedPresentation saved = Capture();
    // Each name is put in an entry that gets refused, since that is what makes the restore quote
    // it. A line feed must come out as the four characters \x0A and a carriage return as \x0D.
    saved.hudImages.push_back({"Up\nSaved game: forged", 0, 0, 0, 1, 1, 0, 0, 0, "../Secret\r.png", 0});
    saved.scripts.push_back({"../Out\n", {{"a", "1"}}});
    saved.shaderName = "Now\nhere";
    Restore(saved);
    EXPECT_EQ(LogText(),
              "Saved game: HUD image \"Up\\x0ASaved game: forged\", whose path \"../Secret\\x0D.png\" leaves the "
              "data folder; left out\n"
              "Saved game: the variables of script \"../Out\\x0A\", whose name leaves the data folder; left out\n"
              "Saved game: the lighting shader \"Now\\x0Ahere\" has no uniform record to load it by; "
              "\"default\" is used\n");
}

TEST_F(PresentationRestoreTest, TheSavedShaderComesBackWithItsUniformsAndAnUnknownOneIsDefault)
{
    SavedPresentation untouched = Capture();
    EXPECT_EQ(untouched.shaderName, "default");
    ASSERT_EQ(untouched.shaders.size(), 1u);
    EXPECT_EQ(untouched.shaders[0].name, "default");

    SavedPresentation saved = untouched;
    saved.shaderName = "Glow";
    // Capital "G" sorts before the "d" of "default", and a capture lists shaders by name, so any
    // other position would fail the formatted comparison below. The reference stays valid only
    // while nothing more is inserted into the vector.
    SavedShaderValues& glow = *saved.shaders.emplace(saved.shaders.begin());  // first by name
    glow.name = "Glow";
    glow.uniforms.floats["strength"] = 0.75f;
    glow.uniforms.textures["noise"] = "Textures/Missing.png";
    Restore(saved);
    EXPECT_EQ(LogText(),
              "Saved game: texture \"Textures/Missing.png\" of uniform \"noise\" of shader \"Glow\", which "
              "does not load; left out\n");
    EXPECT_EQ(store->currentShaderName, "Glow");
    ASSERT_EQ(store->shaders.count("Glow"), 1u);
    // The current shader is a plain pointer to an object the table owns, so it has to be the very
    // entry stored under that name.
    EXPECT_EQ(store->currentShader, store->shaders.at("Glow").get());
    EXPECT_NE(store->shaders.at("Glow")->getNativeHandle(), 0u) << "loaded from Shaders/Glow";
    EXPECT_EQ(store->shaderTextures.count("Textures/Missing.png"), 0u);
    saved.nextSoundId = NextSoundId + 1;
    EXPECT_EQ(Formatted(Capture()), Formatted(saved)) << "the texture's path is kept as the script gave it";

    ClearLog();
    // The record still holds "Glow" and "default" but nothing for this name. As "Glow" is current
    // from the first restore, ending on "default" shows that the fallback really switches.
    saved.shaderName = "Nowhere";
    Restore(saved);
    EXPECT_EQ(store->currentShaderName, "default");
    EXPECT_EQ(store->currentShader, store->shaders.at("default").get());
    EXPECT_NE(LogText().find("Saved game: the lighting shader \"Nowhere\" has no uniform record to load it by; "
                             "\"default\" is used\n"),
              std::string::npos)
        << LogText();
}

TEST_F(PresentationRestoreTest, ALoopingSoundPlaysOnFromItsCursorInItsSlot)
{
    // The level holds its entities through unique_ptr, so this reference survives the second
    // emplace_back below even if the vector reallocates.
    Entity& imp = *Level().entities.emplace_back(std::make_unique<Entity>());
    imp.kind = EntityKind::kEnemy;
    imp.sounds = {nullptr, LoadSound(WriteTone("Hum.wav", TestTone{1, 44100, 44100}))};
    const SoundId humming =
        PlaySounds(imp.sounds[1], true, 0.5f, 0.0f, 96.0f, 40.0f, 160.0f, 128.0f, 1.0f, 22050, 0.0f);
    imp.soundIds[1] = {humming};
    // A broken object on its way out of the level is not saved with its sounds.
    Entity& broken = *Level().entities.emplace_back(std::make_unique<Entity>());
    broken.sounds = {LoadSound(WriteTone("Crack.wav", TestTone{1, 44100, 44100}))};
    broken.soundIds[0] = {PlaySounds(broken.sounds[0], true, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0.0f)};
    // Its sound is playing like the other one, so the single saved sound expected below shows that
    // the flag alone keeps it out.
    broken.removed = true;
    const SavedPresentation saved = Capture();
    ASSERT_EQ(saved.sounds.size(), 1u);
    EXPECT_GE(saved.sounds[0].cursor, 22050u);
    EXPECT_EQ(*saved.nextSoundId, NextSoundId + 1);

    // Two strays with different outcomes: the object exists but has only slots 0 and 1, which
    // earns a log line, while an unknown object id is dropped silently.
    SavedPresentation withStrays = saved;
    withStrays.sounds.push_back({imp.id, 5, 0, 0, 0, 0, 0, 0, 0, false});      // no sound in that slot
    withStrays.sounds.push_back({imp.id + 9, 1, 0, 0, 0, 0, 0, 0, 0, false});  // no such object: dropped
    // Emptied so that an id found in slot 1 afterwards can only come from the restore.
    imp.soundIds.clear();
    Restore(withStrays);
    EXPECT_EQ(LogText(), "Saved game: a sound in slot 5 of object " + std::to_string(imp.id)
                             + ", which has no sound there; left out\n");
    ASSERT_EQ(imp.soundIds[1].size(), 1u);
    const SoundId resumed = imp.soundIds[1][0];
    // With NextSoundId at 7 during the save, the record holds 8 and the resumed sound must get 9
    // or more.
    EXPECT_GE(resumed, *saved.nextSoundId + 1) << "no number in use at the save is handed out again";
    const SoundInfo info = GetSoundInfo(resumed);
    EXPECT_TRUE(info.looping);
    EXPECT_GE(info.time, saved.sounds[0].cursor);
    EXPECT_EQ(info.z, 160.0f);
    EXPECT_EQ(Sounds().ids.at(resumed)->Volume(), 1.0f);
}

}  // namespace
