/*
 * Checks the loading of pictures, shaders, fonts, effect frames and sounds from a folder on disk
 * and from a pack. A parameterised test adds its files to the fixture's data object, installs
 * them, and then asks a loader for DataFolder plus a name, so the files must be complete before
 * Install. Texture tests also change the fixture's settings before a load and read the result back
 * from GL. The plain tests at the end install nothing.
 */
#include <GL/glew.h>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "definitions/store/effect_frames.h"
#include "definitions/store/game_resources.h"
#include "definitions/store/map_sounds.h"
#include "media/assets/loaders.h"
#include "media/assets/model_files.h"
#include "media/shader/shader.h"
#include "media/sound/sound_manager.h"
#include "platform/gl/gl_scope.h"
#include "support/asset_test_support.h"
#include "support/gl_window.h"
#include "support/pack_writer.h"
#include "support/texture_levels.h"

namespace {

// Copies the texture back from GL, so the colour is the one that was uploaded, after any
// compression, and not the one in the file. The texture must have at least one pixel; for 128x96
// the pixel read is (64, 48).
sf::Color CentrePixel(const sf::Texture& texture)
{
    const sf::Image image = texture.copyToImage();
    return image.getPixel(image.getSize().x / 2, image.getSize().y / 2);
}

class AssetLoaders : public AssetSourceTest {};

INSTANTIATE_TEST_SUITE_P(Sources, AssetLoaders, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(AssetLoaders, MissingFilesGiveNullAndNoMessage)
{
    data.Add("Other.png", PngBytes(4, 4));
    Install(data);
    SfmlErrCapture err;
    EXPECT_EQ(LoadImage(DataFolder + "Missing.png", ReadThread::Main), nullptr);
    EXPECT_EQ(LoadImage(DataFolder + "Missing.png", ReadThread::Worker), nullptr);
    EXPECT_EQ(LoadTexture(DataFolder + "Missing.png", {.smoothing = true}), nullptr);
    EXPECT_EQ(err.text(), "");
}

// The name asked for ends in two bytes the stored name has not, so a load succeeds only when they
// are dropped before the lookup.
TEST_P(AssetLoaders, ImageLoadsThroughSharedOrOwnStreamWithGarbageBytesDropped)
{
    data.Add("Sprites/A.png", PngBytes(8, 4));
    Install(data);
    for (ReadThread thread : {ReadThread::Main, ReadThread::Worker}) {
        const auto image = LoadImage(DataFolder + "Sprites/A.png\xFD\r", thread);
        ASSERT_NE(image, nullptr) << "worker thread " << (thread == ReadThread::Worker);
        EXPECT_EQ(image->getSize(), sf::Vector2u(8, 4));
    }
}

// The counterpart of the dropped bytes: only certain values may go, and a filter on everything
// above 127 would turn caf\xC3\xA9.png into caf.png and find nothing.
TEST_P(AssetLoaders, NamesKeepTheirBytesAbove127)
{
    // UTF-8 letters (Latin, Cyrillic, a CJK character) and lone high bytes, none of them a garbage byte.
    const std::string names[] = {"Bilder/caf\xC3\xA9.png", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0/\xE6\x9C\xA8.png",
                                 "Raw/\x80\xFF.png"};
    for (const std::string& name : names)
        data.Add(name, PngBytes(4, 2));
    Install(data);
    for (const std::string& name : names) {
        for (ReadThread thread : {ReadThread::Main, ReadThread::Worker}) {
            const auto image = LoadImage(DataFolder + name, thread);
            ASSERT_NE(image, nullptr) << name << ", worker thread " << (thread == ReadThread::Worker);
            EXPECT_EQ(image->getSize(), sf::Vector2u(4, 2));
        }
        EXPECT_NE(LoadTexture(DataFolder + name), nullptr) << name;
    }
}

TEST_P(AssetLoaders, UndecodableFileGivesNull)
{
    data.Add("Broken.png", "not a picture");
    Install(data);
    SfmlErrCapture err;
    EXPECT_EQ(LoadTexture(DataFolder + "Broken.png"), nullptr);
}

TEST_P(AssetLoaders, CompressionOnlyForSidesAbove64AndMultiplesOf4)
{
    struct Case {
        unsigned width, height;
        bool compressed;
    };
    // 128x96 and 132x68 meet both conditions, and 132 shows that a power of two is not needed.
    // 64x64 is not above the limit, 68x64 fails by its height alone, and 66x128 fails because 66
    // leaves 2 when divided by 4.
    const Case cases[] = {{128, 96, true}, {64, 64, false}, {66, 128, false}, {68, 64, false}, {132, 68, true}};
    for (const Case& c : cases)
        data.Add("T" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png", PngBytes(c.width, c.height));
    Install(data);
    settings.texcompression = true;
    for (const Case& c : cases) {
        const auto texture =
            LoadTexture(DataFolder + "T" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->isCompressed(), c.compressed) << c.width << "x" << c.height;
        EXPECT_EQ(texture->getSize(), sf::Vector2u(c.width, c.height));
        EXPECT_TRUE(texture->isRepeated());
        // S3TC keeps block colours in 5:6:5 bits, so a compressed texture comes back slightly off:
        // red 200 becomes 24 of 31, which reads as 197. The margin of 8 is about one step of a
        // 5-bit channel.
        const sf::Color centre = CentrePixel(*texture);
        EXPECT_NEAR(centre.r, 200, 8);
        EXPECT_NEAR(centre.g, 100, 8);
    }
    settings.texcompression = false;
    EXPECT_FALSE(LoadTexture(DataFolder + "T128x96.png")->isCompressed());
}

TEST_P(AssetLoaders, RefusedCompressedUploadFallsBackToThePixels)
{
    data.Add("Wall.png", PngBytes(128, 128));
    Install(data);
    settings.texcompression = true;
    // Loading the GL functions fills in the GLEW flags, so it has to come before the flag is
    // changed, or a first load inside LoadTexture could set it again.
    ASSERT_TRUE(LoadGlFunctions());
    const GLboolean hadS3tc = __GLEW_EXT_texture_compression_s3tc;
    __GLEW_EXT_texture_compression_s3tc = GL_FALSE;
    SfmlErrCapture err;
    const auto texture = LoadTexture(DataFolder + "Wall.png");
    // Put back before the next ASSERT, which leaves the test when it fails; the flag is global and
    // later tests would otherwise run without S3TC.
    __GLEW_EXT_texture_compression_s3tc = hadS3tc;
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isCompressed());
    // 128x128 is a size that gets compressed, so only the refusal explains plain pixels, and the
    // exact colour, with no margin, shows they came from the image and not from decoded blocks.
    EXPECT_EQ(CentrePixel(*texture), sf::Color(200, 100, 50));
}

TEST_P(AssetLoaders, MipmapsFollowTheFlagsAndSettings)
{
    data.Add("M.png", PngBytes(32, 32));
    Install(data);
    struct Case {
        bool noMipmaps, smoothing, forceMipmaps, interpolation;
        bool mipmaps, smooth;
    };
    // The rows amount to two rules. Mipmaps come with smoothing or forceMipmaps unless noMipmaps
    // is set, which wins over both; smooth filtering needs smoothing and interpolation together
    // and ignores noMipmaps, as the last row shows.
    const Case cases[] = {
        {false, false, false, true, false, false}, {false, false, true, false, true, false},
        {true, false, true, false, false, false},  {false, true, false, true, true, true},
        {false, true, false, false, true, false},  {true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        settings.forcemipmaps = c.forceMipmaps;
        settings.textureinterpolation = c.interpolation;
        const auto texture = LoadTexture(DataFolder + "M.png", {.noMipmaps = c.noMipmaps, .smoothing = c.smoothing});
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(TextureLevelWidth(*texture, 1) > 0, c.mipmaps)
            << c.noMipmaps << c.smoothing << c.forceMipmaps << c.interpolation;
        EXPECT_EQ(texture->isSmooth(), c.smooth);
    }
}

constexpr const char* VertexSource = "void main() { gl_Position = ftransform(); }\n";
constexpr const char* FragmentSource = "void main() { gl_FragColor = vec4(1.0); }\n";

TEST_P(AssetLoaders, ShaderReportsWhetherItLoaded)
{
    data.Add("Shaders/Pair.vert", VertexSource)
        .Add("Shaders/Pair.frag", FragmentSource)
        .Add("Shaders/Lonely.frag", FragmentSource);
    Install(data);
    SfmlErrCapture err;
    Shader pair, fragmentOnly, missingVertex, missing;
    EXPECT_TRUE(LoadShader(pair, false, DataFolder + "Shaders/Pair"));
    EXPECT_NE(pair.getNativeHandle(), 0u);
    EXPECT_TRUE(LoadShader(fragmentOnly, true, DataFolder + "Shaders/Lonely"));
    EXPECT_NE(fragmentOnly.getNativeHandle(), 0u);
    EXPECT_FALSE(LoadShader(missingVertex, false, DataFolder + "Shaders/Lonely"));
    EXPECT_EQ(missingVertex.getNativeHandle(), 0u);
    EXPECT_FALSE(LoadShader(missing, true, DataFolder + "Shaders/None"));
    EXPECT_EQ(missing.getNativeHandle(), 0u);
}

// The lighting shader is loaded again at every level and every loaded game: a file it lacks on
// disk is named once, the vertex file first as the window library would; from a pack nothing is said.
TEST_P(AssetLoaders, AMissingShaderFileIsNamedOnce)
{
    data.Add("Shaders/Lonely.frag", FragmentSource);
    Install(data);
    SfmlErrCapture err;
    // The shaders are new in each round, so what has been reported must be remembered outside
    // them. Nine failed loads give three lines, and None.frag is still named after None.vert, so
    // the record is kept by file and not by the path without extension.
    for (int load = 0; load < 3; ++load) {
        Shader missingVertex, missingBoth, missingFragment;
        EXPECT_FALSE(LoadShader(missingVertex, false, DataFolder + "Shaders/Lonely"));
        EXPECT_FALSE(LoadShader(missingBoth, false, DataFolder + "Shaders/None"));
        EXPECT_FALSE(LoadShader(missingFragment, true, DataFolder + "Shaders/None"));
    }
    // In the library's words, on its error stream, which start-up sends into the log.
    const std::string folder = DataFolder + "Shaders/";
    EXPECT_EQ(err.text(), GetParam() == DataSource::Pack
                              ? std::string()
                              : "Failed to open vertex shader file \"" + folder + "Lonely.vert\"\n"
                                    + "Failed to open vertex shader file \"" + folder + "None.vert\"\n"
                                    + "Failed to open fragment shader file \"" + folder + "None.frag\"\n");
}

TEST_P(AssetLoaders, FontLoadsAndPackBytesStayWithTheCaller)
{
    data.Add("Fonts/HUD.ttf", ReadFileBytes(STOREY_TEST_FONT));
    Install(data);
    sf::Font font;
    // SFML reads a font loaded from memory through the caller's bytes for as long as the font is
    // used, so a pack's bytes are handed out here; from disk the buffer stays empty.
    PackBuffer bytes{};
    ASSERT_TRUE(LoadFont(font, bytes, DataFolder + "Fonts/HUD.ttf"));
    EXPECT_FALSE(font.getInfo().family.empty());
    EXPECT_EQ(bytes.HasData(), GetParam() == DataSource::Pack);
    EXPECT_GT(font.getGlyph('A', 20, false).advance, 0.0f);

    sf::Font missing;
    PackBuffer noBytes{};
    SfmlErrCapture err;
    EXPECT_FALSE(LoadFont(missing, noBytes, DataFolder + "Fonts/Missing.ttf"));
}

TEST_P(AssetLoaders, EffectFramesLoadOncePerName)
{
    // Frame 3 is left out so that the test sees a gap: frame 4 must still load, and into slot 4,
    // not slot 3.
    for (int i : {0, 1, 2, 4})
        data.Add("Sprites/Effects/Boom" + std::to_string(i) + ".png", PngBytes(8, 8));
    Install(data);
    GameResources* previous = gGameResources;
    GameResources resources;
    gGameResources = &resources;

    GetEffectFrames("Boom");
    auto& frames = resources.effectFrames.at("Boom");
    ASSERT_EQ(frames.size(), 6u);
    std::vector<Texture*> first;
    for (const auto& frame : frames)
        first.push_back(frame.get());
    EXPECT_NE(first[0], nullptr);
    EXPECT_EQ(first[3], nullptr);
    EXPECT_NE(first[4], nullptr);
    EXPECT_EQ(first[5], nullptr);

    // With the files gone, a second call must not touch what the first one loaded.
    if (GetParam() == DataSource::Disk)
        std::filesystem::remove_all(DataFolder + "Sprites");
    else
        gDataPack.LoadIndex((PackWriter(1).Write("Empty.pak"), "Empty.pak"));
    GetEffectFrames("Boom");
    ASSERT_EQ(resources.effectFrames.at("Boom").size(), 6u);
    // Equal addresses mean the textures were not loaded anew; slots 3 and 5 are compared too and
    // must still be null.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(resources.effectFrames.at("Boom")[i].get(), first[i]);
    gGameResources = previous;
}

TEST_P(AssetLoaders, LevelSoundsAndVoicesLoadAndAreHandedBack)
{
    data.Add("Sounds/Step.wav", WavBytes()).Add("Voices/Hello.wav", WavBytes());
    Install(data);
    InitSound();
    ASSERT_TRUE(SoundReady);
    GameResources* previous = gGameResources;
    {
        GameResources resources;
        MapInfo level;
        level.stepSound = "Step.wav\r";
        level.landSound = "Missing.wav";
        level.cellTriggerNames = {"Hello.wav", "None", "Missing.wav", "None", "None",
                                  "None",      "None", "None",        "None", "None"};
        LoadMapSounds(level);
        LoadMapVoices(level);
        EXPECT_NE(level.levelSoundHandles[0], nullptr);
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(level.levelSoundHandles[i], nullptr) << i;
        EXPECT_NE(level.cellTriggerVoices[0], nullptr);
        EXPECT_EQ(level.cellTriggerVoices[1], nullptr);
        EXPECT_EQ(level.cellTriggerVoices[2], nullptr);

        // push_back copies the level, handles included. ReleaseMapSounds clears the copy in the
        // list, and the local level keeps its old pointers, so the checks below look at the copy.
        resources.levels.push_back(level);
        resources.ReleaseMapSounds();
        for (Sound* handle : resources.levels[0].levelSoundHandles)
            EXPECT_EQ(handle, nullptr);
        EXPECT_NE(resources.levels[0].cellTriggerVoices[0], nullptr);
    }
    gGameResources = previous;
    CloseSound();
}

TEST(MapSounds, NoneLeavesEveryHandleAsItWas)
{
    MapInfo level;
    // A value that is neither null nor a real sound, so a handle set to null would show. It is
    // compared and never dereferenced.
    Sound* const marker = reinterpret_cast<Sound*>(&level);
    level.levelSoundHandles.fill(marker);
    level.cellTriggerNames.fill("None");
    level.cellTriggerVoices.fill(marker);
    LoadMapSounds(level);
    LoadMapVoices(level);
    for (Sound* handle : level.levelSoundHandles)
        EXPECT_EQ(handle, marker);
    for (Sound* handle : level.cellTriggerVoices)
        EXPECT_EQ(handle, marker);
}

TEST(ModelFiles, ExtensionPicksImportedFormatThenMd3AndMdl)
{
    const std::string m = DataFolder + "Models/";
    struct Case {
        const char* extension;
        std::vector<std::string> files;
    };
    // An imported format is tried first, and Imp.md3 and Imp.mdl follow in every case. The match
    // is by exact case, so .OBJ counts as unknown, and .md3 is not listed twice.
    const Case cases[] = {
        {".md3", {m + "Imp.md3", m + "Imp.mdl"}},
        {".obj", {m + "Imp.obj", m + "Imp.md3", m + "Imp.mdl"}},
        {".glb", {m + "Imp.glb", m + "Imp.md3", m + "Imp.mdl"}},
        {".OBJ", {m + "Imp.md3", m + "Imp.mdl"}},
        {".mdl", {m + "Imp.md3", m + "Imp.mdl"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelFilesToTry("Imp\r\xAB", c.extension), c.files) << c.extension;
}

TEST(CleanAssetPath, DropsGarbageBytesAndCarriageReturns)
{
    // The literal is split because a hex escape takes all hex digits that follow: \xAB directly
    // before A would be read as the single escape \xABA.
    EXPECT_EQ(CleanAssetPath("Data/\xFD\xAB"
                             "A\r.png\xEE\xFE"),
              "Data/A.png");
    EXPECT_EQ(CleanAssetPath("Data/Plain.png"), "Data/Plain.png");
}

}  // namespace
