/*
 * Puts enemies, decorations and pickups on a running level, saves them, brings them back and
 * compares the result with what was set. Some tests go through the menu, which writes the save
 * file and builds the level again; others capture the objects, edit the words of their lines and
 * restore them onto the same level. Objects are found again by map code or definition, because
 * pointers taken before a menu load belong to the old level. Saving a second time and comparing
 * the texts shows what the single checks would miss. The remaining tests cover texture names and
 * damaged lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/tokenize.h"
#include "entities/enemy/custom_model_texture.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/factory/map_object_factory.h"
#include "entities/factory/map_object_type.h"
#include "entities/factory/model_merge.h"
#include "entities/map_object_creators.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_level_fixture.h"
#include "frontend/save/saved_model_texture.h"
#include "frontend/save/saved_objects.h"
#include "media/models/model.h"
#include "support/image_bytes.h"
#include "support/model_file_writer.h"
#include "support/scoped_data_folder.h"
#include "support/test_definitions.h"

namespace {

// Counted from 1, as Line() does. It holds only while the blocks before the objects keep their
// number of lines, so a change to those blocks moves it.
constexpr int kEntityCountLine = 15;  // no weapon definitions: keys, player line, trigger count, trigger line

class SavedObjectsTest : public SaveLevelTest {
protected:
    void SetUp() override
    {
        SaveLevelTest::SetUp();
        imp = AddEnemyDefinition(*store, "Imp").id;
        barrel = AddDecorationDefinition(*store, "Barrel").id;
        WriteFileBytes(DataFolder + "Sprites/Enemies/Imp0.png", PngBytes(20, 40));
        WriteFileBytes(DataFolder + "Sprites/Decorations/Barrel0.png", PngBytes(20, 40));
    }

    // A decoration definition drawn as a one-triangle MD3 model.
    int32_t AddModelDecoration(const std::string& name)
    {
        const int32_t id = AddDecorationDefinition(*store, name).id;
        WriteFileBytes(DataFolder + "Sprites/Decorations/" + name + "0.png", PngBytes(20, 40));
        WriteFileBytes(DataFolder + "Models/" + name + ".md3", TriangleMD3File());
        // The model is entered under "w" plus the name: "Pillar" gives the key "wPillar" and the
        // file Models/Pillar.md3.
        store->decorationModels["w" + name].modelName = name;
        return id;
    }

    // Passes over removed objects, so an old object that is only marked doesn't hide the one made
    // from a save under the same code. Decorations are found as well, since they are enemies by
    // type. Gives null when nothing matches.
    Enemy* WithCode(int32_t mapCode)
    {
        for (const auto& entity : Level().entities)
            if (entity->mapCode == mapCode && !entity->removed)
                return dynamic_cast<Enemy*>(entity.get());
        return nullptr;
    }

    // The objects through the file's lines and back onto the level.
    void RoundTrip(const SavedObjects& objects)
    {
        // The text step makes the words go through the writer and the parser. A failed assertion
        // leaves only this helper, and the calling test goes on with the level as it was.
        std::string text;
        AppendSavedObjects(text, objects);
        SaveLines lines(text);
        SavedObjects read;
        ASSERT_TRUE(ParseSavedObjects(lines, read)) << lines.Error();
        RestoreObjects(Level(), read);
    }

    // Definition ids, set anew for each test by SetUp.
    int32_t imp = 0;
    int32_t barrel = 0;
};

TEST_F(SavedObjectsTest, EnemiesDecorationsAndPickupsComeBackAsSaved)
{
    Start();
    Map& level = Level();
    // The last argument is the distance along z, which the object's position holds negated: 96.5
    // here is checked as -96.5 after the load.
    Enemy* walker = CreateEnemy(level, imp, 4, 100.75f, 96.5f);
    Enemy* corpse = CreateEnemy(level, imp, 5, 160.0f, 160.0f);
    Decoration* broken = CreateDecoration(level, barrel, 6, 32.0f, 32.0f, 0.0f);
    // An object placed with a full transform keeps the z it was given, 32.25, without the change
    // of sign.
    auto* placed = dynamic_cast<Enemy*>(
        PlaceMapObject(level, MapObjectType::kDecoration, barrel, {96.5f, 8.0f, 32.25f}, {0, 90, 0}, {2, 2, 2}));
    Enemy* gone = CreateEnemy(level, imp, 8, 32.0f, 160.0f);
    auto* key = dynamic_cast<Pickup*>(SpawnMapObject(level, MapObjectType::kKey, 1, 32.5f, 8.0f, 40.25f));
    auto* takenKey = dynamic_cast<Pickup*>(SpawnMapObject(level, MapObjectType::kKey, 2, 96.0f, 0.0f, 96.0f));
    ASSERT_TRUE(walker && corpse && broken && placed && gone && key && takenKey);
    walker->rotation = {0.0f, 33.5f, 0.0f};
    walker->scale = {1.5f, 1.5f, 1.5f};
    walker->height = 50.0f;
    walker->movement->speed = 40.0f;
    walker->movement->destination = {10.0f, 0.0f, -20.25f};
    walker->ai->alerted = true;
    walker->variables = {{"mood", "very angry"}};
    ASSERT_TRUE(walker->SetState("CHASE", true, false));
    corpse->health = 0;  // not dying: the death handling has not started
    // Both flags mark death work as over. If the save lost them, the loaded decoration could
    // explode and drop its item a second time.
    broken->ai->explosionDone = true;
    broken->ai->dropDone = true;
    broken->customTextureName.clear();
    placed->mapCode = 7;
    gone->removed = true;
    key->mapCode = 9;
    takenKey->taken = true;
    // Copied now because the load replaces the level, after which the walker's pointer must not be
    // used.
    const uint64_t walkerId = walker->id;
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string first = Saved();

    // Two lines before the object count stands the count of fired triggers. Checking it first
    // shows a shifted layout here and not as a puzzling mismatch further down.
    ASSERT_EQ(Line(first, kEntityCountLine - 2), "0");
    EXPECT_EQ(Line(first, kEntityCountLine), "4");  // the removed enemy and the taken key are left out
    const std::vector<std::string> walkerWords = Split(Line(first, kEntityCountLine + 1));
    // Words are counted from 0 here: 0 is the map code, 1 the x position, 24 the state, 72 the
    // model texture and 76 the number of variable lines that follow.
    ASSERT_EQ(walkerWords.size(), 78u);
    EXPECT_EQ(walkerWords[1], "100.75");
    EXPECT_EQ(walkerWords[24], "CHASE");
    // A value with a blank is quoted, with a backslash before the opening quote but none before
    // the closing one.
    EXPECT_EQ(Line(first, kEntityCountLine + 2), "mood \\\"very angry\"");
    // The walker's variable takes a line of its own, so the corpse is at +3, the broken decoration
    // at +4, the placed one at +5 and the pickup count at +6. The cleared texture name leaves
    // nothing before the colon.
    EXPECT_EQ(Split(Line(first, kEntityCountLine + 4))[72], ":0");
    EXPECT_EQ(Line(first, kEntityCountLine + 6), "1");
    // Map code, position, type and index; unlike the placed decoration's, the z is written
    // negated.
    EXPECT_EQ(Line(first, kEntityCountLine + 7), "9 32.5 8 -40.25 5 1");

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    EXPECT_EQ(LogText(), "");
    ASSERT_EQ(Level().entities.size(), 4u);
    Enemy* walkerBack = WithCode(4);
    ASSERT_NE(walkerBack, nullptr);
    EXPECT_EQ(walkerBack->id, walkerId);
    // The next number must lie above every restored id, or a new object could get the id of a
    // loaded one.
    EXPECT_GT(NextEntityId, walkerId);
    EXPECT_EQ(walkerBack->position, sf::Vector3f(100.75f, 0.0f, -96.5f));
    EXPECT_EQ(walkerBack->rotation, sf::Vector3f(0.0f, 33.5f, 0.0f));
    EXPECT_EQ(walkerBack->scale, sf::Vector3f(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(walkerBack->height, 50.0f);
    EXPECT_FLOAT_EQ(walkerBack->movement->speed, 40.0f);
    EXPECT_EQ(walkerBack->movement->destination, sf::Vector3f(10.0f, 0.0f, -20.25f));
    EXPECT_TRUE(walkerBack->ai->alerted);
    // Compared with the player of the level as it is after the load, since the old level's player
    // is no valid target any more.
    EXPECT_EQ(walkerBack->ai->target, Level().player.get());
    EXPECT_EQ(walkerBack->variables.at("mood"), "very angry");
    EXPECT_EQ(walkerBack->currentState->name, "CHASE");
    Enemy* corpseBack = WithCode(5);
    ASSERT_NE(corpseBack, nullptr);
    EXPECT_EQ(corpseBack->health, 0);
    EXPECT_EQ(corpseBack->currentState->name, "IDLE");  // its saved state, not "DEAD"
    Enemy* brokenBack = WithCode(6);
    ASSERT_NE(brokenBack, nullptr);
    EXPECT_TRUE(brokenBack->ai->explosionDone);  // its death work does not run again
    EXPECT_TRUE(brokenBack->ai->dropDone);
    EXPECT_EQ(brokenBack->customTextureName, "");
    EXPECT_FALSE(brokenBack->customTexture);
    Enemy* placedBack = WithCode(7);
    ASSERT_NE(placedBack, nullptr);
    EXPECT_TRUE(placedBack->placedTransform);
    EXPECT_EQ(placedBack->placedPosition, sf::Vector3f(96.5f, 8.0f, 32.25f));
    EXPECT_EQ(placedBack->placedRotation, sf::Vector3f(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(placedBack->placedScale, sf::Vector3f(2.0f, 2.0f, 2.0f));
    ASSERT_EQ(Level().pickups.size(), 1u);
    const Pickup& keyBack = *Level().pickups.front();
    EXPECT_EQ(keyBack.mapCode, 9);
    EXPECT_EQ(keyBack.spawnIndex, 1);
    EXPECT_EQ(keyBack.position, sf::Vector3f(32.5f, 8.0f, -40.25f));

    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    // Catches a field that the load drops or changes although no check above names it.
    EXPECT_EQ(WithoutNextNumbers(Saved()), WithoutNextNumbers(first));
}

TEST_F(SavedObjectsTest, TheLevelsObjectsLeaveAtOnceButMergedOnesStayAndALineThatMakesNothingEatsItsVariables)
{
    const int32_t pillar = AddModelDecoration("Pillar");
    Start();
    Map& level = Level();
    Enemy* standing = CreateEnemy(level, imp, 1, 96.0f, 96.0f);
    Decoration* merged = CreateDecoration(level, pillar, 2, 32.0f, 32.0f, 0.0f);
    Pickup* key = dynamic_cast<Pickup*>(SpawnMapObject(level, MapObjectType::kKey, 0, 32.0f, 0.0f, 96.0f));
    ASSERT_TRUE(standing && merged && merged->model && key);
    // Marks the decoration as part of a chunk's geometry, ending after the three vertices of its
    // single triangle, so that the restore leaves it in place.
    merged->mergedEndVertex = 3;

    SavedObjects saved = CaptureObjects(level);
    ASSERT_EQ(saved.entities.size(), 2u);
    saved.entities.pop_back();  // a file written before merged decorations were saved
    // A copy of a good line, so it has the right number of words and fails only at its definition.
    SavedLine ghost = saved.entities[0];
    ghost.words[11] = "9";  // no such definition
    // Must match the number of variables given next, because the parser takes that many lines
    // after the object's own.
    ghost.words[76] = "2";
    ghost.variables = {{"a", "1"}, {"b", "2"}};
    // Code 3 tells the object made from the line from the original, which has code 1.
    saved.entities[0].words[0] = "3";
    saved.entities[0].words[76] = "1";
    saved.entities[0].variables = {{"c", "3"}};
    // The ghost goes first: if its two variable lines were not used up, the good object's line
    // would be read in the wrong place, or "a" and "b" would end up on it.
    saved.entities.insert(saved.entities.begin(), ghost);
    saved.pickups.push_back({"4", "0", "0", "0", "1", "0"});  // an enemy's type in a pickup line
    RoundTrip(saved);

    // Gone at once, not at the next update (a scene over the level keeps it from updating): the
    // merged decoration and the one made object are all the level holds, the saved key its pickup.
    ASSERT_EQ(level.entities.size(), 2u);
    EXPECT_TRUE(std::any_of(level.entities.begin(), level.entities.end(),
                            [&](const auto& held) { return held.get() == merged; }));
    // No line of this save names the merged decoration, and still it must not be marked as
    // removed, for its model is in the chunk.
    EXPECT_FALSE(merged->removed);
    Enemy* made = WithCode(3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->variables, (std::unordered_map<std::string, std::string>{{"c", "3"}}));
    EXPECT_EQ(level.pickups.size(), 1u);
    // Objects and pickups are numbered from 1 in the order of their lines, each kind by itself;
    // one that can't be made is logged and does not stop those after it.
    EXPECT_EQ(LogText(),
              "Saved game: object 1 names enemy definition 9, which the game does not make; left out\n"
              "Saved game: pickup 2 names type 1 and index 0, which the game does not make; left out\n");
}

// The map file places a model decoration that joins its chunk's geometry; a script moves it and
// gives it a variable, or deletes it. The load's rebuilt level makes it again at its map place: its
// line moves it (or deletes it again) instead of making a second copy.
TEST_F(SavedObjectsTest, AMergedDecorationComesBackMovedOrDeletedWithoutASecondCopy)
{
    const int32_t pillar = AddModelDecoration("Pillar");
    // Cell (1, 1) gets the decoration. The map file stores the definition's index plus one.
    const MapFileWriter file = MapWithStart().Set(0, 0, 1, 1, 1).Set(1, 0, 1, 1, 18).Set(2, 0, 1, 1, pillar + 1);
    // Removed ones are counted too, because a deleted merged decoration stays in the list and the
    // load must show exactly one, marked as removed.
    const auto pillars = [&] {
        std::vector<Decoration*> found;
        for (const auto& entity : Level().entities)
            if (entity->definitionIndex == pillar && entity->kind == EntityKind::kDecoration)
                found.push_back(dynamic_cast<Decoration*>(entity.get()));
        return found;
    };
    // The vertices of the chunk part the decoration's model joined, which hold only that model.
    const auto part = [&](const Decoration& d) {
        // Returns a copy of the vertices, which can still be compared after the load has replaced
        // the level and its chunks.
        return Level().GetChunk(d.mergedChunk.x, d.mergedChunk.y)->parts.at(d.mergedTexture).positions;
    };
    // A model whose vertices all lie on one point has no area and draws nothing; that is how a
    // deleted model vanishes from the chunk without the other vertices changing their places.
    const auto folded = [](const std::vector<sf::Vector3f>& points) {
        return std::all_of(points.begin(), points.end(), [&](sf::Vector3f p) { return p == points.front(); });
    };
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "moved");
        // Each pass writes the map and starts the level again, so the moved decoration of the
        // first pass has no part in the second.
        Start(file);
        ASSERT_EQ(pillars().size(), 1u);
        Decoration& built = *pillars()[0];
        ASSERT_TRUE(IsMerged(built));
        // Kept as a value, since the reference to the built decoration ends with the load.
        const sf::Vector3f home = built.position;
        if (deleted) {
            engine.Execute("entity", {"delete", "1", "1", "0"});
            EXPECT_TRUE(folded(part(built))) << "the chunk still shows the deleted model";
        } else {
            engine.Execute("entity", {"move", "1", "1", "0", "128", "0"});
            built.variables["pushed"] = "yes";
        }
        const std::vector<sf::Vector3f> shown = part(built);
        ASSERT_TRUE(TheMenu().SaveGame(kSlot));
        const std::string first = Saved();

        ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
        EXPECT_EQ(LogText(), "");
        ASSERT_EQ(pillars().size(), 1u) << "a second copy";
        Decoration& loaded = *pillars()[0];
        EXPECT_EQ(loaded.removed, deleted);
        // The position alone would not do: the geometry is in the chunk, so its vertices must have
        // been moved or folded again as well.
        EXPECT_EQ(part(loaded), shown);
        if (!deleted) {
            EXPECT_EQ(loaded.position, home + sf::Vector3f(128.0f, 0.0f, 0.0f));
            EXPECT_EQ(loaded.variables, (std::unordered_map<std::string, std::string>{{"pushed", "yes"}}));
        }
        ASSERT_TRUE(TheMenu().SaveGame(kSlot));
        // A load that added the move to an already moved place would show here, as 256 instead of
        // 128.
        EXPECT_EQ(WithoutNextNumbers(Saved()), WithoutNextNumbers(first));
    }
}

TEST_F(SavedObjectsTest, AModelsLookComesBackAndItsTextureMustStayInsideTheDataFolder)
{
    const int32_t statue = AddModelDecoration("Statue");
    WriteFileBytes(DataFolder + "Textures/Gold.png", PngBytes(8, 8));
    Start();
    Map& level = Level();
    struct Case {
        const char* name;
        std::string texture;  // word 72 as written
        bool yawSet;
        std::string log;
        bool textured;  // the model's meshes wear the saved texture
    };
    const std::string gold = DataFolder + "Textures/Gold.png";
    const std::string outside = DataFolder + "../Outside.png";
    // A short name is joined to the data folder before the test for leaving it, so both outside
    // cases log the same full path. In the refused cases the yaw and mode must come back all the
    // same.
    const Case cases[] = {
        {"no texture: the yaw and mode still come back", "NONE:0", true, "", false},
        {"a texture", gold + ":1", false, "", true},
        {"a word without a colon", gold, false, "", true},
        {"a name inside the data folder, as saves keep it", "Textures/Gold.png:1", false, "", true},
        {"such a name leaving the data folder", "../Outside.png:1", false,
         "Saved game: model texture \"" + outside + "\" is not inside the data folder; the model keeps its textures\n",
         false},
        {"a texture outside the data folder", outside + ":1", false,
         "Saved game: model texture \"" + outside + "\" is not inside the data folder; the model keeps its textures\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the objects of the earlier cases, so that the capture holds one line and map
        // code 1 is free.
        for (auto& entity : level.entities)
            entity->removed = true;
        Decoration* object = CreateDecoration(level, statue, 1, 32.0f, 32.0f, 0.0f);
        ASSERT_TRUE(object && object->model);
        // The model may still wear the texture of an earlier case; its loaded look is put back so
        // that the result depends on this case alone.
        RestoreLoadedMaps(*object->model);
        object->fixedYawSet = c.yawSet;
        object->fixedYaw = 45.0f;
        object->rotationMode = 2;
        SavedObjects saved = CaptureObjects(level);
        ASSERT_EQ(saved.entities.size(), 1u);
        saved.entities[0].words[72] = c.texture;
        // The live object gets other values after the capture, so the ones checked below can only
        // come from the saved line.
        object->fixedYawSet = !c.yawSet;
        object->fixedYaw = 0.0f;
        object->rotationMode = 0;
        ClearLog();
        RoundTrip(saved);

        Enemy* back = WithCode(1);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->fixedYawSet, c.yawSet);
        EXPECT_FLOAT_EQ(back->fixedYaw, 45.0f);
        EXPECT_EQ(back->rotationMode, 2);
        const std::vector<ModelMesh>* meshes = ModelMeshes(*back->model);
        ASSERT_TRUE(meshes && !meshes->empty());
        const auto found = back->model->namedTextures.find(gold);
        const Texture* wanted = found == back->model->namedTextures.end() ? nullptr : found->second.get();
        // The gold texture may still be listed with the model from an earlier case, so being
        // listed is not enough: the first mesh has to wear it.
        EXPECT_EQ(wanted != nullptr && meshes->front().texture == wanted, c.textured);
        EXPECT_EQ(LogText(), c.log);
        if (c.textured) {
            // Whichever form the word had, the next save writes the short name. The word without a
            // colon comes out with 1 as well.
            EXPECT_EQ(CaptureObjects(level).entities.at(0).words[72], "Textures/Gold.png:1");
        }
    }
}

TEST(SavedModelTexture, AGameKeepsTheNameWithoutItsDataFolderAndLoadsItUnderAnother)
{
    ScopedDataFolder saving("My Games #1/Data/");
    EXPECT_EQ(SavedModelTextureName("My Games #1/Data/Textures/Brick.png"), "Textures/Brick.png");
    // These stay as they are. The last begins with the data folder but leaves it through "..", so
    // cutting the folder off would hide where it points.
    for (const char* kept : {"NONE", "", "Elsewhere/Brick.png", "My Games #1/Data/../Brick.png"})
        EXPECT_EQ(SavedModelTextureName(kept), kept);
    EXPECT_EQ(ModelTextureFromSave("Textures/Brick.png"), "My Games #1/Data/Textures/Brick.png");
    // A name that already has the folder in front doesn't get it twice.
    EXPECT_EQ(ModelTextureFromSave("My Games #1/Data/Textures/Brick.png"), "My Games #1/Data/Textures/Brick.png")
        << "an older save held the folder";
    EXPECT_EQ(ModelTextureFromSave("NONE"), "NONE");
    // With another data folder set, the same saved name leads into that one, so a save can move
    // between installations.
    ScopedDataFolder loading("Other/");
    EXPECT_EQ(ModelTextureFromSave("Textures/Brick.png"), "Other/Textures/Brick.png");
}

TEST_F(SavedObjectsTest, DamagedObjectLinesAreRefused)
{
    Start();
    ASSERT_NE(CreateEnemy(Level(), imp, 1, 96.0f, 96.0f), nullptr);
    std::string good;
    AppendSavedObjects(good, CaptureObjects(Level()));
    const std::string entity = Line(good, 2);
    // Joins the first words with single blanks and none at the end; the count must not exceed the
    // 78 words of the line.
    const auto words = [&](std::size_t count) {
        const std::vector<std::string> all = Split(entity);
        std::string line;
        for (std::size_t i = 0; i < count; ++i)
            line += (i ? " " : "") + all[i];
        return line;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a line of 30 words", "1\n" + words(30) + "\n0\n",
         "line 2: expected object 1 of the 1 (24 or 78 words), found \"" + words(30) + "\""},
        {"a position that is no number", "1\n" + words(1) + " here " + entity.substr(words(2).size() + 1) + "\n0\n",
         "line 2: expected a number as word 2 of object 1 of the 1, found \"here\""},
        {"variable lines missing", "1\n" + words(76) + " 2 0\nname value\n",
         "line 4: expected entry 2 of the 2 variables of object 1 of the 1 (the file ends)"},
        {"a pickup of five words", "0\n1\n1 0 0 0 5\n",
         "line 3: expected pickup 1 of the 1 (six words), found \"1 0 0 0 5\""},
        {"an older line of 24 words", "1\n" + words(24) + "\n0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLines lines(c.text);
        SavedObjects read;
        EXPECT_EQ(ParseSavedObjects(lines, read), c.error.empty());
        EXPECT_EQ(lines.Error(), c.error);
    }
}

}  // namespace
