/*
 * Checks how weapon pictures become frame textures, at three levels. The parameterised fixture
 * runs LoadWeaponInfos as a whole, inside a GL window and with its own Settings behind the global
 * pointer. The slot tests compress and upload single images, and the loop tests load pictures with
 * different OpenMP thread counts and compare slots, log lines and leftover threads. Both the
 * settings pointer and the thread count are shared by the whole test program, so each test that
 * changes one puts it back.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/pack/data_file_asker.h"
#include "core/settings/settings.h"
#include "data_folder_fixture.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/weapons/weapon_frame_textures.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "definitions/weapons/weapon_reader.h"
#include "support/game_data.h"
#include "support/gl_window.h"
#include "support/idle_workers.h"
#include "support/image_bytes.h"

namespace {

const std::string kBlockBody = "\n0\n0\n10\n5\n4\n1\n0\n0\n0\n0\n10\n1\n";

// A null slot and a texture of width 0 both count as empty, so the tests do not depend on which of
// the two the loader leaves behind.
std::size_t EmptyCount(const std::vector<TextureSlot>& textures)
{
    return static_cast<std::size_t>(std::count_if(textures.begin(), textures.end(),
                                                  [](const TextureSlot& t) { return !t || t->getSize().x == 0; }));
}

class WeaponPicturesTest : public DataFolderTest, public ::testing::WithParamInterface<DataSource> {
protected:
    // The old pointer is saved in the initialiser list, before the body overwrites it. The global
    // then points into this object, so it must be restored before the object goes away.
    WeaponPicturesTest() : savedSettings_(gSettings) { gSettings = &settings_; }
    ~WeaponPicturesTest() override
    {
        // Releases the textures while the GL window and the test's settings are both still in
        // place.
        weapons_.clear();
        gSettings = savedSettings_;
    }

    void Picture(const std::string& name, unsigned w, unsigned h, sf::Color colour = sf::Color(200, 100, 50))
    {
        WriteData("Sprites/Weapons/" + name + ".png", PngBytes(w, h, colour));
    }

    // Pictures, state files and changes to settings_ have to come before this call, because it
    // picks the data source and reads at once.
    void Load(const std::string& weaponsFile)
    {
        WriteData("Weapons.dat", weaponsFile);
        if (GetParam() == DataSource::Pack)
            UsePackOfFiles();
        LoadWeaponInfos(weapons_, game_);
    }

    // Declared first and therefore destroyed last, after the weapons whose textures need its GL
    // context.
    GlTestWindow window_;
    Settings settings_{"Config.ini"};
    Settings* savedSettings_;
    WeaponList weapons_;
    GameInfo game_;
};

// Only frames 0 and 1 there: still eight frame textures, six of them empty, and one log line.
TEST_P(WeaponPicturesTest, MissingFramesKeepTheListAligned)
{
    Picture("Gun0", 8, 8);
    // The two frames differ in height, so the size check below also shows that frame 1 sits at
    // index 1.
    Picture("Gun1", 8, 4);
    Picture("Gun1e", 4, 4);
    Load("Gun" + kBlockBody);
    ASSERT_EQ(weapons_.size(), 1u);
    const WeaponInfo& gun = *weapons_[0];
    ASSERT_EQ(gun.frameTextures.size(), 8u);
    EXPECT_EQ(EmptyCount(gun.frameTextures), 6u);
    EXPECT_EQ(gun.frameTextures[1]->getSize(), sf::Vector2u(8, 4));
    ASSERT_EQ(gun.emissiveFrameTextures.size(), 8u);
    // Seven emissive pictures are missing too, but the expected log line lists only the plain
    // frames.
    EXPECT_EQ(EmptyCount(gun.emissiveFrameTextures), 7u);
    EXPECT_EQ(gun.emissiveFrameTextures[1]->getSize(), sf::Vector2u(4, 4));
    const std::string log = LogText();
    const std::string line =
        "Weapon \"Gun\": frame images missing under Sprites/Weapons/: Gun2.png, Gun3.png, "
        "Gun4.png, Gun5.png, Gun6.png, Gun7.png\n";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // Equal first and last positions mean the line occurs exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

// With "texcompression" each texture follows its own picture: 128 x 68 is compressed, its
// 64 x 64 emissive companion is not.
TEST_P(WeaponPicturesTest, EachTextureFollowsItsOwnSlot)
{
    settings_.texcompression = true;
    Picture("Gun0", 128, 68);
    Picture("Gun0e", 64, 64);
    // 130 is not a multiple of 4, so this picture stays uncompressed although the setting is on
    // and both sides are large enough.
    Picture("Gun1", 130, 128);
    Load("Gun" + kBlockBody);
    const WeaponInfo& gun = *weapons_[0];
    EXPECT_TRUE(gun.frameTextures[0]->isCompressed());
    EXPECT_EQ(gun.frameTextures[0]->getSize(), sf::Vector2u(128, 68));
    EXPECT_FALSE(gun.emissiveFrameTextures[0]->isCompressed());
    EXPECT_EQ(gun.emissiveFrameTextures[0]->getSize(), sf::Vector2u(64, 64));
    EXPECT_FALSE(gun.frameTextures[1]->isCompressed());
    EXPECT_EQ(gun.frameTextures[1]->getSize(), sf::Vector2u(130, 128));
}

// A state file's images replace the eight frames; one missing emissive companion drops them all.
TEST_P(WeaponPicturesTest, StateFileImagesReplaceTheFrames)
{
    // Shot1e is left out on purpose: it is the one gap that empties the whole emissive list.
    for (const char* name : {"Shot0", "Shot1", "Shot2", "Shot0e", "Shot2e"})
        Picture(name, 4, 4);
    // "image Shot 0 2" stands for the range Shot0, Shot1 and Shot2, hence three frame textures.
    WriteData("States/Gun.states",
              "image Shot 0 2\nsound Bang\nsound Gone\nstate IDLE NONE 0\nframe 0 1 0 0 0 READY\n");
    // A state file without an image line still replaces the eight frames, here with none: the
    // weapon does not fall back to Empty0 to Empty7.
    WriteData("States/Empty.states", "state IDLE NONE 0\n");
    Load("Gun" + kBlockBody + "Empty" + kBlockBody);
    const WeaponInfo& gun = *weapons_[0];
    ASSERT_EQ(gun.frameTextures.size(), 3u);
    EXPECT_EQ(EmptyCount(gun.frameTextures), 0u);
    EXPECT_TRUE(gun.emissiveFrameTextures.empty());
    EXPECT_EQ(gun.stateSounds.size(), 2u);  // null entries keep the sound numbers
    const WeaponInfo& empty = *weapons_[1];
    EXPECT_TRUE(empty.frameTextures.empty());
    EXPECT_TRUE(empty.emissiveFrameTextures.empty());
    // Only the frames the weapon ends up with are reported.
    const std::string log = LogText();
    EXPECT_EQ(log.find("\"Gun\": frame images missing"), std::string::npos) << log;
    EXPECT_EQ(log.find("\"Empty\": frame images missing"), std::string::npos) << log;
}

// Pictures a state file names outside the data folder load nothing; each refusal names the
// state file.
TEST_P(WeaponPicturesTest, StateFileNamesLeavingTheDataFolderAreRefused)
{
    WriteFileBytes("Evil.png", PngBytes(4, 4, sf::Color::Red));
    WriteData("States/Gun.states", "image ../../../../Evil\nstate IDLE NONE 0\n");
    Load("Gun" + kBlockBody);
    const WeaponInfo& gun = *weapons_[0];
    // The refused picture keeps its place as an empty texture, so later image numbers would not
    // shift.
    ASSERT_EQ(gun.frameTextures.size(), 1u);
    EXPECT_EQ(EmptyCount(gun.frameTextures), 1u);
    const std::string log = LogText();
    // The picture and its emissive companion, with an "e" before the extension, are looked up
    // separately and refused separately.
    for (const char* path :
         {"Data/Sprites/Weapons/../../../../Evil.png", "Data/Sprites/Weapons/../../../../Evile.png"}) {
        const std::string line = "Refused \"" + std::string(path) + "\", named in \"Data/States/Gun.states\"";
        EXPECT_NE(log.find(line), std::string::npos) << path << "\n" << log;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSources, WeaponPicturesTest, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

// Both sides must be above 64 and multiples of 4. 68 is the smallest side that passes; 64 x 128
// fails on one side alone, and 130 x 128 fails because 130 leaves a remainder of 2.
TEST(WeaponImageSlotTest, CompressionNeedsSidesOfFourAbove64)
{
    struct Case {
        unsigned w, h;
        bool compressed;
    };
    for (const Case& c : {Case{64, 64, false}, Case{128, 68, true}, Case{130, 128, false}, Case{64, 128, false},
                          Case{68, 68, true}, Case{128, 128, true}}) {
        for (bool setting : {false, true}) {
            WeaponImageSlot slot;
            slot.image = std::make_unique<sf::Image>();
            slot.image->create(c.w, c.h, sf::Color(10, 20, 30, 40));
            CompressWeaponImage(slot, setting);
            const bool expected = setting && c.compressed;
            EXPECT_EQ(slot.compressed, expected) << c.w << "x" << c.h << " setting " << setting;
            // DXT5 takes 16 bytes for a block of 4 x 4 pixels, which is one byte per pixel: 128 x
            // 68 gives 8704 bytes. A slot left uncompressed must hold no data at all.
            EXPECT_EQ(slot.compressedData.size(), expected ? std::size_t{c.w} * c.h : 0u) << c.w << "x" << c.h;
        }
    }
}

// The driver takes no DXT5 blocks for sides that are not multiples of 4: the RGBA image goes up.
TEST(WeaponImageSlotTest, RefusedCompressedUploadFallsBackToThePixels)
{
    // Creating a texture needs a GL context, so the window comes first and, being declared first,
    // outlives the texture.
    GlTestWindow window;
    WeaponImageSlot slot;
    slot.image = std::make_unique<sf::Image>();
    slot.image->create(130, 128, sf::Color(10, 200, 30));
    // Marked as compressed by hand, because CompressWeaponImage would leave a picture 130 wide
    // alone and the fallback would never run.
    slot.compressed = true;
    slot.compressedData.assign(130 * 128, 0);
    const std::unique_ptr<Texture> texture = MakeSlotTexture(slot);
    ASSERT_EQ(texture->getSize(), sf::Vector2u(130, 128));
    EXPECT_FALSE(texture->isCompressed());
    // The last pixel lies in the two columns beyond the final full block of four, so it shows that
    // the whole picture was uploaded.
    EXPECT_EQ(texture->copyToImage().getPixel(129, 127), sf::Color(10, 200, 30));
}

// Needs neither a GL window nor the global settings: the loops take the compression choice as an
// argument and fill slots with images, not textures.
class WeaponImageThreadsTest : public DataFolderTest {};

// Small pictures stay on one thread; many pixels, or fewer that are also compressed, go parallel.
TEST(WeaponImageLoopsTest, PicturesPayForThreadsByTheFirstPairsPixels)
{
    struct Case {
        unsigned w, h;  // of the first frame; 0: missing
        bool compressed;
        bool emissive;  // an emissive companion of the same size
        int count;
        bool threaded;
    };
    // The first pair serves as the measure for the pictures still to come. 512 x 512 is 262144
    // pixels: with 8 frames seven more follow, with 2 frames only one. A single 2048 x 2048 frame
    // leaves nothing to share out, whatever its size. The 128 x 96 pair has 24576 pixels, and
    // compression alone decides whether it gets threads.
    const Case cases[] = {
        {128, 96, false, true, 8, false},  // the demo's weapons
        {128, 96, true, true, 8, true},    // the same with "texcompression"
        {512, 512, false, false, 8, true},
        {512, 512, false, false, 2, false},  // one more picture is not worth the threads
        {0, 0, false, false, 8, false},      // nothing to measure by
        {2048, 2048, false, false, 1, false},
    };
    for (const Case& c : cases) {
        WeaponImageSlot frame;
        WeaponImageSlot emissive;
        // A width of 0 leaves the image pointer null, which is how a slot without a picture looks.
        if (c.w) {
            frame.image = std::make_unique<sf::Image>();
            frame.image->create(c.w, c.h);
            frame.compressed = c.compressed;
        }
        if (c.emissive) {
            emissive.image = std::make_unique<sf::Image>();
            emissive.image->create(c.w, c.h);
            emissive.compressed = c.compressed;
        }
        EXPECT_EQ(PicturesPayForThreads(frame, emissive, c.count, kParallelPictureWork), c.threaded)
            << c.w << "x" << c.h << " compressed " << c.compressed << " count " << c.count;
    }
}

// The asker goes along to the loop's workers: every refusal names it.
TEST_F(WeaponImageThreadsTest, WorkersNameTheAskingFile)
{
    WeaponInfo gun;
    for (int i = 0; i < 32; ++i)
        gun.imageNames.push_back("../../../Out" + std::to_string(i));
    // The thread count outlasts the test, so it is saved here and put back after the loop.
    const int savedThreads = omp_get_max_threads();
    omp_set_num_threads(8);
    {
        // The asker has to live until the loop has ended, since the workers log under its name;
        // the braces end its life right after that.
        const DataFileAsker asker("Data/States/Gun.states");
        WeaponImageSlots frames;
        WeaponImageSlots emissive;
        // The last argument is the amount of work from which threads are used; 0 makes even these
        // pictures, none of which loads, go parallel.
        LoadWeaponStateImages(gun, false, frames, emissive, 0);
    }
    omp_set_num_threads(savedThreads);
    const std::string log = LogText();
    std::size_t lines = 0;
    // Workers may log in any order, so the loop checks each line by itself and counts the lines,
    // but expects no sequence.
    for (std::size_t at = log.find("Refused"); at != std::string::npos; at = log.find("Refused", at + 1)) {
        ++lines;
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(line.find("named in \"Data/States/Gun.states\""), std::string::npos) << line;
    }
    // 32 names, each refused once for the picture and once for its emissive companion.
    EXPECT_EQ(lines, 64u);
}

// Worker threads left idle would spin beside the rest of start-up; a threaded loop ends them.
TEST_F(WeaponImageThreadsTest, AThreadedLoopLeavesNoWorkersBehind)
{
    for (int i = 0; i < 8; ++i)
        WriteData("Sprites/Weapons/Axe" + std::to_string(i) + ".png", PngBytes(64, 64, sf::Color::Red));
    WeaponInfo axe;
    axe.name = "Axe";
    // Taken before the loop starts any workers, so that threads which already exist are not
    // mistaken for leftovers.
    const std::size_t before = ThreadsOfThisProcess();
    const int savedThreads = omp_get_max_threads();
    omp_set_num_threads(4);
    WeaponImageSlots frames;
    WeaponImageSlots emissive;
    LoadWeaponFrameImages(axe, false, frames, emissive, 0);
    // Restored before the assertion below, which would leave the function early on failure and
    // keep the changed count for later tests.
    omp_set_num_threads(savedThreads);
    // Makes sure the loop really loaded the pictures; otherwise the thread check would say nothing
    // about a loop that did work.
    ASSERT_TRUE(frames[7].image);
    ExpectIdleWorkersQuiet(before);
}

// Told that any work pays for threads, the loop spreads its iterations over the threads it gets;
// the slots must not depend on it.
TEST_F(WeaponImageThreadsTest, SameSlotsWithOneThreadAndEight)
{
    // Each size differs, so a picture in the wrong slot is noticed. The frames are 68 to 96 wide
    // and all fit compression; the emissive companions are 64, 66, 68 and 70 wide, of which only
    // 68 x 80 does. The odd frames have no companion, which leaves gaps to compare as well.
    for (int i = 0; i < 8; ++i) {
        const auto shade = static_cast<sf::Uint8>(30 * i);
        WriteData("Sprites/Weapons/Gun" + std::to_string(i) + ".png",
                  PngBytes(68 + 4 * i, 72, sf::Color(shade, 90, 200)));
        if (i % 2 == 0)
            WriteData("Sprites/Weapons/Gun" + std::to_string(i) + "e.png",
                      PngBytes(64 + i, 80, sf::Color(200, shade, 9)));
    }
    WeaponInfo gun;
    gun.name = "Gun";
    const int savedThreads = omp_get_max_threads();
    std::vector<WeaponImageSlots> runs;
    for (int threads : {1, 8}) {
        omp_set_num_threads(threads);
        WeaponImageSlots frames;
        WeaponImageSlots emissive;
        LoadWeaponFrameImages(gun, true, frames, emissive, 0);
        // Puts both lists into one: indices 0 to 7 are the frames and 8 to 15 their companions.
        // The slots are moved because each owns its image through a unique pointer.
        frames.insert(frames.end(), std::make_move_iterator(emissive.begin()), std::make_move_iterator(emissive.end()));
        runs.push_back(std::move(frames));
    }
    omp_set_num_threads(savedThreads);

    ASSERT_EQ(runs[0].size(), 16u);
    ASSERT_EQ(runs[1].size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        const WeaponImageSlot& one = runs[0][i];
        const WeaponImageSlot& eight = runs[1][i];
        ASSERT_EQ(one.image != nullptr, eight.image != nullptr) << i;
        // Index 8 + n is the companion of frame n and has the same parity as n: index 10 is Gun2e,
        // which exists, and index 11 is Gun3e, which does not.
        EXPECT_EQ(one.image != nullptr, i < 8 || i % 2 == 0) << i;
        EXPECT_EQ(one.compressed, eight.compressed) << i;
        EXPECT_EQ(one.compressedData, eight.compressedData) << i;
        if (!one.image)
            continue;
        ASSERT_EQ(one.image->getSize(), eight.image->getSize()) << i;
        // Four bytes per RGBA pixel, so frame 0 at 68 x 72 compares 19584 bytes.
        const std::size_t bytes = 4u * one.image->getSize().x * one.image->getSize().y;
        EXPECT_TRUE(
            std::equal(one.image->getPixelsPtr(), one.image->getPixelsPtr() + bytes, eight.image->getPixelsPtr()))
            << i;
    }
    EXPECT_TRUE(runs[0][0].compressed);   // 68 x 72
    EXPECT_FALSE(runs[0][8].compressed);  // 64 x 80
}

}  // namespace
