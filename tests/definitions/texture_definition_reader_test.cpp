/*
 * Runs ReadTextureDefinitions on short "Textures.dat" and "Animations.dat" texts and checks the
 * parallel lists it returns, the index from id to list position, and the log text. The fixture
 * collects files in GameData, installs them as the data source given by the test parameter and
 * then reads them, so files have to be added before Load or Install. Sibling normal and emissive
 * maps come from a callback that the test supplies; it decides which maps exist and records the
 * order in which they are asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "definitions/textures/texture_definition_reader.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

class TextureDefinitionReader : public ::testing::TestWithParam<DataSource> {
protected:
    // Members are built in this order and destroyed in reverse, so the work directory is there
    // before data is constructed and outlasts it.
    ScopedWorkDir dir;
    GameData data{GetParam()};
    // Names for which the callback in Load returns a Texture; other names get null. It has to be
    // filled before Load, because the lookups happen during the read.
    std::set<std::string> existingMaps;  // relative to "Textures/"
    // Sibling names in the order the reader asked for them, which shows both the maps it tried and
    // the ones it skipped.
    std::vector<std::string> requested;

    // An empty animationsDat adds no file at all, so the reader takes its missing-file path
    // instead of reading an empty file.
    TileTextureLists Load(const std::string& texturesDat, const std::string& animationsDat = "")
    {
        data.Add("Textures.dat", texturesDat);
        if (!animationsDat.empty())
            data.Add("Animations.dat", animationsDat);
        data.Install();
        return ReadTextureDefinitions([this](const std::string& path) -> std::unique_ptr<Texture> {
            // Cuts the folder prefix by length without comparing it. The callback therefore relies
            // on paths that begin with the data folder and "Textures/"; substr throws on a path
            // shorter than that prefix.
            const std::string relative = path.substr((DataFolder + "Textures/").size());
            requested.push_back(relative);
            return existingMaps.count(relative) ? std::make_unique<Texture>() : nullptr;
        });
    }
    std::string Path(const std::string& name) const { return DataFolder + "Textures/" + name; }
};

TEST_P(TextureDefinitionReader, PlaceholdersTakeAPositionWithIdMinusOne)
{
    data.Add("Textures/Wall.png", "picture").Add("Textures/Floor.png", "picture");
    const auto t = Load("0\n1 2 Wall.png 1\nNone\n// only a comment\n3 2 Floor.png 0\n");
    // The line break after the last line reads one more, empty, placeholder.
    ASSERT_EQ(t.ids, (std::vector<int32_t>{-1, 1, -1, -1, 3, -1}));
    ASSERT_EQ(t.kinds, (std::vector<int32_t>{0, 2, 0, 0, 2, 0}));
    // Asserted because the checks below index the lists directly and would read past the end of a
    // shorter one.
    ASSERT_EQ(t.paths.size(), 6u);
    EXPECT_EQ(t.textures.size(), 6u);
    EXPECT_EQ(t.seeThrough.size(), 6u);
    EXPECT_EQ(t.normalMaps.size(), 6u);
    EXPECT_EQ(t.emissiveMaps.size(), 6u);
    EXPECT_EQ(t.paths[0], "");
    EXPECT_EQ(t.paths[1], Path("Wall.png"));
    EXPECT_EQ(t.meshes[0], nullptr);
    EXPECT_EQ(t.meshes[2], nullptr);
    ASSERT_NE(t.meshes[1], nullptr);
    EXPECT_TRUE(t.meshes[1]->lit);
    ASSERT_NE(t.meshes[4], nullptr);
    EXPECT_FALSE(t.meshes[4]->lit);
    // Id -1 stands at positions 0, 2, 3 and 5, and the map keeps the first of them.
    EXPECT_EQ(t.indexById, (std::map<int32_t, uint32_t>{{-1, 0}, {1, 1}, {3, 4}}));
    // Animations are read before textures, since their section comes first in the log. The
    // placeholder lines leave no message.
    EXPECT_EQ(LogText(),
              "[Loading animated textures]\n\"Animations.dat\": missing; no tile texture is animated\nDone!\n"
              "[Loading textures]\nLoading texture \"Wall.png\"...Done!\nLoading texture \"Floor.png\"...Done!\n");
}

// Only kind 1 changes, to 3; kinds 2, 3 and 5 are stored as written. The second line with id 7
// still gets its own entry at position 1, but the index goes on pointing to 0. No line feed ends
// this text, so there are four entries and no empty placeholder.
TEST_P(TextureDefinitionReader, KindOneIsStoredAsThreeAndTheFirstDuplicateIdWins)
{
    const auto t = Load("7 1 A.png 1\n7 2 B.png 1\n8 3 C.png 1\n9 5 D.png 1");
    EXPECT_EQ(t.kinds, (std::vector<int32_t>{3, 2, 3, 5}));
    EXPECT_EQ(t.indexById.at(7), 0u);
    EXPECT_EQ(t.indexById.at(8), 2u);
}

TEST_P(TextureDefinitionReader, FileNamesWithASpaceOrWithoutAnExtension)
{
    data.Add("Textures/Last.Png", "picture");
    const auto t = Load("1 2 Old Brick.png 0\n2 2 Plain.PNG.bak 1\n3 2 NoExtension here 1\n4 2 Last.Png 1\n5 2\n");
    ASSERT_EQ(t.ids, (std::vector<int32_t>{1, 2, 4, -1}));
    EXPECT_EQ(t.paths[0], Path("Old Brick.png"));
    EXPECT_FALSE(t.meshes[0]->lit);  // the word after the joined name is the flag
    // The extension is found in either letter case, and what follows it in the word, here ".bak",
    // is cut off.
    EXPECT_EQ(t.paths[1], Path("Plain.PNG"));
    EXPECT_EQ(t.paths[2], Path("Last.Png"));
    // A rejected name logs its text, then a line that says why instead of "Done!".
    const std::string tail =
        "Loading texture \"NoExtension here\"...\n"
        "\"Textures.dat\" line 3: no \".png\" file named; line ignored\n"
        "Loading texture \"Last.Png\"...Done!\n"
        "Loading texture \" \"...\n"
        "\"Textures.dat\" line 5: no \".png\" file named; line ignored\n";
    const std::string log = LogText();
    // Checked before the subtraction below, which would wrap around for a shorter log and make
    // substr throw. Only the end is compared because the two pictures named first were not added
    // and log messages of their own.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

// A picture that is not there ends its loading line without "Done!", and the next line names it as
// the line wrote it and, where bytes were dropped on the way, as it was read. Echoed names stay
// UTF-8: a byte left alone by a dropped one is escaped.
TEST_P(TextureDefinitionReader, AMissingPictureIsNamedAsWrittenAndAsRead)
{
    // The literal is split after \xB6 because a hex escape takes in every hex digit that follows,
    // and the "c" of "ck" is one.
    data.Add(
        "Textures/R\xC3\xB6"
        "ck.png",
        "picture");  // there, but not under the name read
    data.Add("Textures/Here.png", "picture");
    Load(
        "1 2 R\xC3\xB6"
        "ck.png 1\n2 2 \"Fl\xC3\xAB"
        "or.png\" 1\n3 2 Gone.png 1\n4 2 Here.png 1");
    const std::string missing =
        " is missing; walls and floors of this texture are drawn without a picture (plain grey; black with a "
        "lighting shader)\n";
    const std::string tail =
        "Loading texture \"Rck.png\"...\n"
        "\"Textures.dat\" line 1: the picture \"Textures/R\xC3\xB6"
        "ck.png\", read as \"Textures/Rck.png\" (lines of this file lose their bytes from 0x80 up outside double "
        "quotes),"
        + missing
        + "Loading texture \"Fl\xC3\xAB"
          "or.png\"...\n"
          "\"Textures.dat\" line 2: the picture \"Textures/Fl\xC3\xAB"
          "or.png\", read as \"Textures/Fl\\xC3or.png\" (picture names lose the bytes 0xAB, 0xEE, 0xFD and 0xFE),"
        + missing + "Loading texture \"Gone.png\"...\n\"Textures.dat\" line 3: the picture \"Textures/Gone.png\""
        + missing + "Loading texture \"Here.png\"...Done!\n";
    const std::string log = LogText();
    ASSERT_GE(log.size(), tail.size()) << log;
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

// The three pictures cover the three outcomes: N has a "_normal" map, so its "_dxnormal" is not
// even asked for; D has only the "_dxnormal" map; E has neither.
TEST_P(TextureDefinitionReader, SiblingMapsAndTheNormalFlip)
{
    existingMaps = {"N_normal.png", "N_dxnormal.png", "D_dxnormal.png", "E_emissive.png"};
    const auto t = Load("1 2 N.png 1\n2 2 D.png 1\n3 2 E.png 1");
    ASSERT_EQ(t.meshes.size(), 3u);
    // The flip is false only when the "_normal" map was found. E gets true as well, although it
    // has no normal map to flip.
    const bool flips[] = {false, true, true};
    const bool hasNormal[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.normalMaps[i].second, flips[i]);
        EXPECT_EQ(t.normalMaps[i].first != nullptr, hasNormal[i]);
        // The mesh holds a plain pointer to a texture that normalMaps owns, so the lists must live
        // as long as the mesh uses it.
        EXPECT_EQ(t.meshes[i]->normalMap, t.normalMaps[i].first.get());
        EXPECT_EQ(t.meshes[i]->normalFlip, flips[i]);
        // Holds for E.png too, whose emissive map was found: the reader leaves it in emissiveMaps
        // and does not set it on the mesh.
        EXPECT_EQ(t.meshes[i]->emissiveMap, nullptr);
        EXPECT_EQ(t.textures[i], nullptr);
    }
    EXPECT_EQ(t.emissiveMaps[0], nullptr);
    EXPECT_NE(t.emissiveMaps[2], nullptr);
    EXPECT_EQ(requested,
              (std::vector<std::string>{"N_normal.png", "N_emissive.png", "D_normal.png", "D_dxnormal.png",
                                        "D_emissive.png", "E_normal.png", "E_dxnormal.png", "E_emissive.png"}));
}

// Sibling maps of a texture named outside the data folder are not looked for there; each
// refusal names "Textures.dat".
TEST_P(TextureDefinitionReader, PathsLeavingTheDataFolderAreRefused)
{
    WriteFileBytes("Evil_normal.png", "outside");
    data.Add("Textures.dat", "1 2 ../../Evil.png 1");
    data.Install();
    std::vector<std::string> read;
    // This callback goes through ReadDataFile, which Load's callback never touches, so that the
    // refusal and its log line come about.
    const auto t = ReadTextureDefinitions([&](const std::string& path) -> std::unique_ptr<Texture> {
        std::vector<std::uint8_t> bytes;
        if (ReadDataFile(path, bytes))
            read.push_back(path);
        return nullptr;
    });
    ASSERT_EQ(t.meshes.size(), 1u);
    EXPECT_TRUE(read.empty());
    std::string expected =
        "[Loading animated textures]\n\"Animations.dat\": missing; no tile texture is animated\nDone!\n"
        "[Loading textures]\nLoading texture \"../../Evil.png\"...";
    // Each refused lookup counts as a map not found, so the reader moves on from "_normal" to
    // "_dxnormal" and then to "_emissive", and the texture itself still gets its entry.
    for (const char* suffix : {"_normal.png", "_dxnormal.png", "_emissive.png"})
        expected += "Refused \"" + DataFolder + "Textures/../../Evil" + suffix + "\", named in \"" + DataFolder
                    + "Textures.dat\": it leaves the data folder\n";
    EXPECT_EQ(LogText(), expected + "Done!\n");
}

TEST_P(TextureDefinitionReader, AnimationFramesBecomeListPositions)
{
    // Frames are named without the extension and become list positions, not ids. "A Missing B C:8"
    // drops the unknown name and gives 0, 1, 2, where the ids would be 1, 2, 3. Id 4 repeats A.png
    // to test a picture listed twice.
    const auto t = Load(
        "1 2 A.png 1\n2 2 B.png 1\n3 2 C.png 1\n4 2 A.png 1\n5 2 S.png 1\n6 2 Q.png 1\n"
        "7 2 X.png 1\n8 2 Y.png 1",
        "A Missing B C:8\n"
        "S\n"            // one frame: ignored
        "Q Y:x\n"        // speed that is no number: 0
        "X C\nX Y\n"     // the later line with the same first frame counts
        "Nothing A B\n"  // first frame not listed: unused
        "None B C\n");
    EXPECT_EQ(t.meshes[0]->animationFrames, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(t.meshes[0]->animationSpeed, 8.0f);
    EXPECT_TRUE(t.meshes[3]->animationFrames.empty());  // only the first line of a file is animated
    EXPECT_TRUE(t.meshes[4]->animationFrames.empty());
    // A line without a ":" part, and a mesh with no animation, have speed 4. Only a speed that is
    // written but cannot be read, as in "Q Y:x", becomes 0.
    EXPECT_FLOAT_EQ(t.meshes[4]->animationSpeed, 4.0f);
    EXPECT_EQ(t.meshes[5]->animationFrames, (std::vector<uint32_t>{5, 7}));
    EXPECT_FLOAT_EQ(t.meshes[5]->animationSpeed, 0.0f);
    EXPECT_EQ(t.meshes[6]->animationFrames, (std::vector<uint32_t>{6, 7}));
    EXPECT_FLOAT_EQ(t.meshes[6]->animationSpeed, 4.0f);
    // B is a later frame of A's animation and is named in two unused lines, yet only the first
    // name of a line gets the frames.
    EXPECT_TRUE(t.meshes[1]->animationFrames.empty());
    EXPECT_NE(LogText().find("Failed to convert 'x' to a number"), std::string::npos) << LogText();
}

TEST_P(TextureDefinitionReader, MissingFilesGiveEmptyLists)
{
    // The unrelated file gives the source some content while both definition files are absent. An
    // absent "Textures.dat" gives no entries at all, not even the placeholder that an empty last
    // line would add.
    data.Add("Other.dat", "x").Install();
    const auto t = ReadTextureDefinitions([](const std::string&) { return nullptr; });
    EXPECT_TRUE(t.paths.empty());
    EXPECT_TRUE(t.meshes.empty());
    EXPECT_TRUE(t.indexById.empty());
    EXPECT_EQ(LogText(),
              "[Loading animated textures]\n\"Animations.dat\": missing; no tile texture is animated\n"
              "Done!\n[Loading textures]\n\"Textures.dat\": missing; the game has no tile textures\n");
}

INSTANTIATE_TEST_SUITE_P(BothSources, TextureDefinitionReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

}  // namespace
