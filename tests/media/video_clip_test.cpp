/*
 * Drives VideoClip with small clips built in memory or by ffmpeg and reads the resulting textures
 * back to see which picture is on show. Parse takes the clip's bytes, and Open finds them in the
 * data folder or the pack first. Update then advances the clip by seconds and either refills a
 * given texture or returns a new one that the caller owns. The clip's time counts frames, not
 * seconds, which most of the expected numbers rest on. Clips that cannot play still accept
 * updates, leave the target alone and count as finished.
 */
#include "media/texture/texture.h"
#include "media/video/video_clip.h"
#include "platform/video/video_libraries.h"
#include "core/pack/data_pack.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/gl_window.h"
#include "support/image_bytes.h"
#include "support/pack_writer.h"
#include "support/scoped_data_folder.h"
#include "support/vid_file.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

sf::Color FrameColour(int frame)
{
    // Holds for frames 0 to 10, beyond which the values would wrap. Frame 2 is (50, 200, 7); the
    // constant blue of 7 keeps every frame distinct from the magenta marker.
    return sf::Color(static_cast<uint8_t>(frame * 25), static_cast<uint8_t>(250 - frame * 25), 7);
}

std::string SolidPng(sf::Color colour)
{
    return PngBytes(4, 4, colour);
}

// Ten 4 x 4 frames of distinct colours at 5 frames per second.
VidFile TenFrames()
{
    VidFile vid;
    vid.frameCount = 10;
    vid.frameRate = 5.0f;
    for (int i = 0; i < 10; ++i)
        vid.payloads.push_back(SolidPng(FrameColour(i)));
    return vid;
}

std::unique_ptr<VideoClip> ClipOf(const std::string& bytes)
{
    auto clip = std::make_unique<VideoClip>();
    // Parsing straight from memory leaves the clip without a file name, so its log lines call it
    // "(clip in memory)".
    clip->Parse(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return clip;
}

sf::Color Shown(const sf::Texture& texture)
{
    // One pixel is enough for the image clips because their frames are a single solid colour.
    return texture.copyToImage().getPixel(0, 0);
}

// A texture holding a colour that no clip frame has.
std::unique_ptr<Texture> Marker()
{
    auto texture = std::make_unique<Texture>();
    const std::vector<uint8_t> magenta = {255, 0, 255, 255};
    texture->loadFromRawPixels(magenta.data(), 1, 1, false);
    return texture;
}

bool VisualNovelFinished(const VideoClip& clip)
{
    // True from a little before the last frame: with 10 frames the time must reach about 8.9. A
    // clip with frameCount 0 compares against -1 and so is finished at time 0.
    return clip.time + 0.1f >= static_cast<float>(clip.frameCount - 1);
}

const std::string& PatternClip()
{
    // The clip is made on first use and shared by the later tests in the process. It is empty if
    // ffmpeg failed, which is why callers check it. One second at 25 frames per second gives 25
    // pictures.
    static const std::string clip = MakeMpegClip(1.0, "64x48", 25);
    return clip;
}

class VideoClipTest : public ::testing::Test {
protected:
    GlTestWindow gl;
};
}  // namespace

// Once the last frame has had its time the position stays at the length, which ends the menu's
// credits, and the last frame stays on show.
TEST_F(VideoClipTest, ImageClipStepsThroughFramesAndEndsAtItsLengthShowingTheLast)
{
    auto clip = ClipOf(TenFrames().Bytes());
    clip->loop = false;
    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    ASSERT_EQ(Shown(*texture), FrameColour(0));

    const struct {
        float time;
        int frame;
        bool finished;
    } steps[] = {{2.5f, 2, false}, {5.0f, 5, false}, {7.5f, 7, false}, {10.0f, 9, true}, {10.0f, 9, true}};
    for (const auto& step : steps) {
        EXPECT_EQ(&clip->Update(*texture, 0.5f), texture.get());
        EXPECT_FLOAT_EQ(clip->time, step.time);
        EXPECT_EQ(Shown(*texture), FrameColour(step.frame)) << "at time " << step.time;
        EXPECT_EQ(VisualNovelFinished(*clip), step.finished) << "at time " << step.time;
    }
}

TEST_F(VideoClipTest, LoopingImageClipStartsAgainWhenItReachesItsLength)
{
    auto clip = ClipOf(TenFrames().Bytes());
    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    for (int i = 0; i < 3; ++i)
        clip->Update(*texture, 0.5f);
    EXPECT_EQ(Shown(*texture), FrameColour(7));
    clip->Update(*texture, 0.5f);
    // The time goes to exactly 0 on reaching the length of 10. The clip loops here without being
    // told to, so the tests that need an end set loop to false.
    EXPECT_EQ(clip->time, 0.0f);
    EXPECT_EQ(Shown(*texture), FrameColour(0));
}

TEST_F(VideoClipTest, SameWholeFrameLeavesTheTargetAloneButANewTextureIsAlwaysFilled)
{
    auto clip = ClipOf(TenFrames().Bytes());
    auto target = Marker();
    // The target never received frame 0, yet it is not filled: this overload draws when the whole
    // frame number changes. A first picture therefore has to come from the overload that returns a
    // new texture.
    EXPECT_EQ(&clip->Update(*target, 0.1f), target.get());  // time 0.5: still frame 0
    EXPECT_EQ(Shown(*target), sf::Color::Magenta);

    std::unique_ptr<Texture> fresh(clip->Update(0.05f));  // time 0.75: still frame 0
    EXPECT_EQ(Shown(*fresh), FrameColour(0));
}

TEST_F(VideoClipTest, InvalidHeaderGivesAClipThatChangesNothing)
{
    // The magic is still "IMGS" here, but a wrong version is reported with the same message as a
    // wrong magic.
    VidFile versionOne = TenFrames();
    versionOne.version = 1;
    VidFile otherMagic = TenFrames();
    otherMagic.magic = "IMGX";
    for (const VidFile& vid : {versionOne, otherMagic}) {
        // The log is compared as a whole, so each round needs one that starts empty.
        ScopedWorkDir dir;
        CaptureStdout();
        auto clip = ClipOf(vid.Bytes());
        EXPECT_EQ(GetCapturedStdout(), "char0: I\nchar1: M\nchar2: G\nchar3: " + vid.magic.substr(3) + "\n");
        EXPECT_EQ(LogText(),
                  "Video clip \"(clip in memory)\" is not a video clip (no \"IMGS\" header); it shows nothing\n");
        EXPECT_EQ(clip->codec, -1);
        EXPECT_EQ(clip->frameCount, 0);
        EXPECT_EQ(clip->frameRate, 0.0f);

        auto target = Marker();
        EXPECT_EQ(&clip->Update(*target, 1.0f), target.get());
        EXPECT_EQ(Shown(*target), sf::Color::Magenta);
        std::unique_ptr<Texture> fresh(clip->Update(1.0f));
        // A clip without pictures still returns a texture object, of size 0 x 0, so the caller
        // gets no null pointer.
        EXPECT_EQ(fresh->getSize(), sf::Vector2u(0, 0));
        EXPECT_TRUE(VisualNovelFinished(*clip));
    }
}

TEST_F(VideoClipTest, ImageClipHeaderIsReported)
{
    // The header is printed while the clip is parsed, so the capture has to begin before that.
    CaptureStdout();
    auto clip = ClipOf(TenFrames().Bytes());
    EXPECT_EQ(GetCapturedStdout(),
              "char0: I\nchar1: M\nchar2: G\nchar3: S\nVideo codec: 0\nFrame count: 10\nFrame rate: 5.000000\n");
    EXPECT_EQ(clip->codec, 0);
    EXPECT_EQ(clip->fileSize, clip->fileBytes.size());
}

TEST_F(VideoClipTest, DamagedClipsAreInertEndedAndSaySo)
{
    const VidFile good = TenFrames();
    std::string entryOutside = good.Bytes();
    // An index entry is a 64-bit offset followed by a 64-bit size at + 8. Only frame 3 is spoiled,
    // but the whole clip is refused when it is opened, not when playback gets there.
    PutLittleEndian64(entryOutside, VidFile::EntryOffset(3), 1 << 30);
    std::string sizeOutside = good.Bytes();
    PutLittleEndian64(sizeOutside, VidFile::EntryOffset(9) + 8, 100000);
    VidFile noFrames = good;
    noFrames.frameCount = 0;
    VidFile moreFramesThanEntries = good;
    moreFramesThanEntries.frameCount = 1000;
    VidFile negativeCount = good;
    negativeCount.frameCount = -5;
    VidFile backwardsRate = good;
    backwardsRate.frameRate = -5.0f;
    VidFile nanRate = good;
    nanRate.frameRate = std::numeric_limits<float>::quiet_NaN();
    VidFile garbageStream;
    garbageStream.codec = 1;
    garbageStream.payloads = {std::string(4096, '\x47')};
    VidFile noStreamEntry;
    noStreamEntry.codec = 1;
    std::string streamOutside = VidFile{.codec = 1, .payloads = {MpegStreamOf(PatternClip())}}.Bytes();
    // The stream begins after the header and the index, so a size equal to the whole file's length
    // must run past the end.
    PutLittleEndian64(streamOutside, VidFile::EntryOffset(0) + 8, static_cast<int64_t>(streamOutside.size()));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"index entry outside the file", entryOutside},
        {"frame bytes run past the end", sizeOutside},
        {"frame count 0", noFrames.Bytes()},
        {"fewer index entries than frames", moreFramesThanEntries.Bytes()},
        {"negative frame count", negativeCount.Bytes()},
        {"negative frame rate", backwardsRate.Bytes()},
        {"frame rate not a number", nanRate.Bytes()},
        {"shorter than its header", good.Bytes().substr(0, 20)},
        {"MPEG-1 stream of garbage", garbageStream.Bytes()},
        {"MPEG-1 clip without an index entry", noStreamEntry.Bytes()},
        {"MPEG-1 stream running past the end", streamOutside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        WriteFileBytes("Data/clip.vid", c.bytes);
        const ScopedDataFolder data("Data/");
        CaptureStdout();
        auto clip = VideoClip::Open("Data/clip.vid");
        const std::string out = GetCapturedStdout();

        // A damaged clip is an object that does nothing; a null result is what Open gives for a
        // file that does not exist.
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(out.find("Video clip is damaged and will not play: "), std::string::npos) << out;
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // log begins with the message.
        EXPECT_EQ(LogText().rfind("Video clip \"Data/clip.vid\" is damaged and will not play: ", 0), 0u) << LogText();
        EXPECT_EQ(clip->frameCount, 0);
        clip->loop = false;
        auto target = Marker();
        EXPECT_EQ(&clip->Update(*target, 0.5f), target.get());
        EXPECT_EQ(Shown(*target), sf::Color::Magenta);
        std::unique_ptr<Texture> fresh(clip->Update(0.5f));
        EXPECT_EQ(fresh->getSize(), sf::Vector2u(0, 0));
        EXPECT_TRUE(VisualNovelFinished(*clip));
        EXPECT_GE(clip->time, static_cast<float>(clip->frameCount)) << "the menu moves on";
    }
}

TEST_F(VideoClipTest, AFrameThatIsNoImageLeavesThePictureAndIsLoggedOnce)
{
    ScopedWorkDir dir;
    VidFile vid = TenFrames();
    // The index stays valid, so unlike the damaged clips this one opens and the bad picture is
    // noticed only when its turn comes.
    vid.payloads[1] = "not a picture\x01";
    vid.payloads[2] = "nor this";
    CaptureStdout();
    auto clip = ClipOf(vid.Bytes());
    GetCapturedStdout();
    clip->loop = false;
    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    // Each update moves 0.2 * 5 = 1 frame. Frames 1 and 2 both fail to load, but only the first
    // failure is logged, and frame 3 onwards plays as usual.
    for (int step = 0; step < 4; ++step)
        clip->Update(*texture, 0.2f);  // frames 1, 2, 3, 4
    EXPECT_EQ(Shown(*texture), FrameColour(4));
    EXPECT_EQ(LogText(), "Video clip \"(clip in memory)\" frame 1 is not an image; the picture stays as it was\n");
}

TEST_F(VideoClipTest, MpegClipDecodesEachFrameIntoTheTextureAndReportsItsEnd)
{
    ASSERT_FALSE(PatternClip().empty()) << "ffmpeg could not make the test clip";
    CaptureStdout();
    auto clip = ClipOf(PatternClip());
    EXPECT_EQ(GetCapturedStdout(),
              "char0: I\nchar1: M\nchar2: G\nchar3: S\nVideo codec: 1\n"
              "Frame count: Unknown (MPEG1)\nFrame rate: 25.000000\nFrame width: 64\n"
              "Frame height: 48\n");
    ASSERT_NE(clip->decoder, nullptr);
    // The length of an MPEG stream is not known in advance, so the frame count is the largest int.
    // As a float that rounds up to 2147483648, the value the time takes once the stream has ended.
    EXPECT_EQ(clip->frameCount, 2147483647);
    clip->loop = false;

    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    ASSERT_EQ(texture->getSize(), sf::Vector2u(64, 48));
    const sf::Image first = texture->copyToImage();
    // The test pattern is colourful: far from the black of an empty texture.
    double sum = 0;
    // Steps over the alpha byte of each pixel, whose opaque value would raise the average even for
    // a black picture.
    for (size_t i = 0; i < 64 * 48 * 4; i += 4)
        sum += first.getPixelsPtr()[i] + first.getPixelsPtr()[i + 1] + first.getPixelsPtr()[i + 2];
    EXPECT_GT(sum / (64 * 48 * 3), 60.0);

    // Each update moves 1.5 frames, so each changes the whole frame and decodes one picture.
    const float dt = 1.5f / clip->frameRate;
    int updates = 0;
    // The limit of 100 updates keeps a clip that never reports its end from hanging the test.
    while (clip->time < 2147483648.0f && updates < 100) {
        clip->Update(*texture, dt);
        ++updates;
    }
    EXPECT_EQ(clip->decoder->FramesDecoded(), 25u);
    // The new texture above took the first of the 25 pictures. The 24 updates after it cover 36
    // frames of time but decode one picture each, so pictures are not skipped to catch up with the
    // clock.
    EXPECT_EQ(updates, 25) << "24 more pictures, then the update that finds the end";
    EXPECT_EQ(clip->time, 2147483648.0f);
    EXPECT_TRUE(VisualNovelFinished(*clip));
    const sf::Image last = texture->copyToImage();
    EXPECT_FALSE(std::equal(first.getPixelsPtr(), first.getPixelsPtr() + 64 * 48 * 4, last.getPixelsPtr()));

    // After the end the texture stays as it is.
    auto marker = Marker();
    EXPECT_EQ(&clip->Update(*marker, dt), marker.get());
    EXPECT_EQ(Shown(*marker), sf::Color::Magenta);
    EXPECT_EQ(clip->time, 2147483648.0f);
}

// A machine without the video libraries, or with others under their names: the clip plays nothing
// and "Startup.log" names the library; with the usual files the next clip decodes.
TEST_F(VideoClipTest, MissingVideoLibrariesLeaveTheClipInertAndSayWhich)
{
    ASSERT_FALSE(PatternClip().empty()) << "ffmpeg could not make the test clip";
    // The library files are set for the whole process. Restoring them in a destructor also covers
    // a failed ASSERT, which returns from the test early.
    struct UsualFilesAfterwards {
        ~UsualFilesAfterwards() { VideoLibraries().UseFiles(VideoLibraryFiles{}); }
    } restore;
    VideoLibraryFiles missingCodec;
    missingCodec.avcodec = "libstorey-missing-avcodec.so.59";
    VideoLibraryFiles notTheLibrary;
    // This library loads but lacks the FFmpeg functions, so it exercises the lookup of a function
    // rather than the loading of a file.
    notTheLibrary.avutil = "libm.so.6";
    const struct {
        VideoLibraryFiles files;
        std::string line;
    } cases[] = {
        {missingCodec,
         "Video clip \"clip.vid\" will not play: The video library "
         "\"libstorey-missing-avcodec.so.59\" could not be loaded ("},
        {notTheLibrary,
         "Video clip \"clip.vid\" will not play: The video library \"libm.so.6\" has no "
         "function \"av_frame_alloc\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScopedWorkDir dir;
        VideoLibraries().UseFiles(c.files);
        CaptureStdout();
        auto clip = std::make_unique<VideoClip>();
        // Set before parsing, because the message written during Parse quotes the name.
        clip->name = "clip.vid";
        clip->Parse(std::vector<uint8_t>(PatternClip().begin(), PatternClip().end()));
        GetCapturedStdout();
        // Only the beginning is compared, since the first message goes on with the reason for the
        // failed load.
        EXPECT_EQ(LogText().substr(0, c.line.size()), c.line);
        EXPECT_EQ(clip->decoder, nullptr);
        EXPECT_EQ(clip->frameCount, 0);
        auto target = Marker();
        EXPECT_EQ(&clip->Update(*target, 0.5f), target.get());
        EXPECT_TRUE(VisualNovelFinished(*clip));
    }
    // Choosing the files again also clears the earlier failure: the next clip gets a decoder and
    // Problem() is empty.
    VideoLibraries().UseFiles(VideoLibraryFiles{});
    CaptureStdout();
    auto clip = ClipOf(PatternClip());
    GetCapturedStdout();
    ASSERT_NE(clip->decoder, nullptr);
    EXPECT_EQ(VideoLibraries().Problem(), "");
}

TEST_F(VideoClipTest, LoopingMpegClipRewindsToItsFirstPicture)
{
    auto clip = ClipOf(PatternClip());
    ASSERT_NE(clip->decoder, nullptr);
    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    const sf::Image first = texture->copyToImage();
    const float dt = 1.5f / clip->frameRate;
    // With the picture from the new texture, these 24 updates use up all 25 pictures, so the next
    // update is the one that meets the end of the stream.
    for (int i = 0; i < 24; ++i)
        clip->Update(*texture, dt);
    ASSERT_EQ(clip->decoder->FramesDecoded(), 25u);

    clip->Update(*texture, dt);  // the stream has ended: back to the start
    EXPECT_EQ(clip->time, 0.0f);
    // The count runs on across the rewind: 26 means that the first picture was decoded a second
    // time within the same update.
    EXPECT_EQ(clip->decoder->FramesDecoded(), 26u);
    const sf::Image again = texture->copyToImage();
    EXPECT_TRUE(std::equal(first.getPixelsPtr(), first.getPixelsPtr() + 64 * 48 * 4, again.getPixelsPtr()));
}

// Small pictures are converted whole without a byte written past them: the scaler's wide writes
// once ran over the clip's picture buffer and broke the heap.
TEST_F(VideoClipTest, SmallMpegPicturesAreWrittenWithinTheirBuffer)
{
    for (const char* size : {"2x2", "6x4", "18x10"}) {
        const std::string bytes = MakeMpegClip(0.2, size, 25);
        ASSERT_FALSE(bytes.empty()) << "ffmpeg could not make the " << size << " clip";
        auto clip = ClipOf(bytes);
        ASSERT_NE(clip->decoder, nullptr) << size;
        // The decoder is driven directly here, because the test needs its own output buffer with
        // room after the picture. A frame has to be decoded before it can be converted.
        ASSERT_TRUE(clip->decoder->DecodeFrame()) << size;
        const size_t picture = static_cast<size_t>(clip->width) * clip->height * 4;
        // The 256 extra bytes show any write past the picture. For 2x2 the picture is only 16
        // bytes, and for 18x10 it is 720, with rows of 72 bytes and no padding.
        std::vector<uint8_t> out(picture + 256, 0xA5);
        ASSERT_TRUE(clip->decoder->ToRgba(out.data(), clip->width * 4)) << size;
        EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(picture), out.end(),
                                [](uint8_t byte) { return byte == 0xA5; }))
            << size << ": bytes written past the picture";
        // The picture itself was written: an opaque alpha in every pixel.
        for (size_t i = 3; i < picture; i += 4)
            ASSERT_EQ(out[i], 255) << size << " pixel " << i / 4;
    }
}

TEST_F(VideoClipTest, CodecTwoIsSetUpLikeMpegButNeverDraws)
{
    // Works on a copy, since the pattern clip is shared with other tests. The codec is the 32-bit
    // field at byte 32 of the header.
    std::string bytes = PatternClip();
    ASSERT_FALSE(bytes.empty());
    PutLittleEndian32(bytes, 32, 2);
    auto clip = ClipOf(bytes);
    EXPECT_EQ(clip->codec, 2);
    EXPECT_EQ(clip->width, 64);
    auto target = Marker();
    // Each update moves 2.5 frames at 25 frames per second, so the untouched target is not
    // explained by the whole frame staying the same.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(&clip->Update(*target, 0.1f), target.get());
    EXPECT_EQ(Shown(*target), sf::Color::Magenta);
}

class VideoClipOpenTest : public ::testing::TestWithParam<DataSource> {
protected:
    GlTestWindow gl;
};

TEST_P(VideoClipOpenTest, OpensFromTheDataAndNotWhatIsMissing)
{
    ScopedWorkDir dir;
    GameData data(GetParam());
    data.Add("Videos/Ten.vid", TenFrames().Bytes()).Add("Videos/Empty.vid", "");
    // The data must be installed before the paths below are built, as they start with the
    // DataFolder in force at that moment.
    data.Install();
    CaptureStdout();
    // The trailing carriage return, as left on a line read from a text file with Windows line
    // endings, does not keep the clip from being found.
    auto clip = VideoClip::Open(DataFolder + "Videos/Ten.vid\r");
    auto missing = VideoClip::Open(DataFolder + "Videos/None.vid");
    GetCapturedStdout();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount, 10);
    EXPECT_EQ(missing, nullptr);
    std::unique_ptr<Texture> texture(clip->Update(0.0f));
    EXPECT_EQ(Shown(*texture), FrameColour(0));
}

// Runs the test once with loose files and once with a pack, and names each run after its source.
INSTANTIATE_TEST_SUITE_P(Sources, VideoClipOpenTest, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });
