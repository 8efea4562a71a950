/*
 * Plays a clip whose whole file stays in memory. Open reads the file and Parse branches on the
 * codec: image clips get their index checked up front, while MPEG-1 clips get a decoder on the
 * stream named by the first entry. Each Update moves the position on by dt times the frame rate;
 * with a target texture, the picture is renewed only when the whole frame number changes. A clip
 * that cannot play has length 0, which its users read as finished.
 */
#include "media/video/video_clip.h"

#include "core/io/little_endian.h"
#include "core/pack/data_files.h"
#include "core/text/text.h"
#include "media/texture/texture.h"
#include "platform/video/video_libraries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
constexpr size_t kHeaderSize = 36;
constexpr size_t kEntrySize = 16;
constexpr int32_t kUnknownLength = std::numeric_limits<int32_t>::max();

uint32_t ReadU32(const uint8_t* p)
{
    return DecodeLittleEndian<uint32_t>(p);
}

int32_t ReadI32(const uint8_t* p)
{
    return DecodeLittleEndian<int32_t>(p);
}

float ReadF32(const uint8_t* p)
{
    // Going through the integer reader settles the byte order; copying the bits avoids reading an
    // integer object through a float pointer.
    const uint32_t bits = ReadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The whole frame number of a playback position; positions past any clip's length stay exact.
int64_t WholeFrame(float time)
{
    return static_cast<int64_t>(time);
}
}  // namespace

std::unique_ptr<VideoClip> VideoClip::Open(const std::string& rawPath)
{
    const std::string path = RemoveChar(StripGarbage(rawPath), '\r');
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(path, bytes, {.diskCheck = DiskCheck::FileExistsFirst}))
        return nullptr;
    auto clip = std::make_unique<VideoClip>();
    clip->name = path;
    clip->Parse(std::move(bytes));
    return clip;
}

bool VideoClip::Parse(std::vector<uint8_t> bytes)
{
    // Index offsets count from the start of this buffer, header included.
    fileBytes = std::move(bytes);
    fileSize = static_cast<uint32_t>(std::min<size_t>(fileBytes.size(), std::numeric_limits<uint32_t>::max()));
    for (size_t i = 0; i < 4; ++i) {
        std::printf("char%zu: ", i);
        if (i < fileBytes.size())
            std::putchar(fileBytes[i]);
        std::putchar('\n');
    }
    const uint8_t* b = fileBytes.data();
    // The length test comes first, so the mark and the version are read only when all eight bytes
    // exist.
    if (fileBytes.size() < 8 || std::memcmp(b, "IMGS", 4) != 0 || ReadI32(b + 4) != 0) {
        Report("is not a video clip (no \"IMGS\" header); it shows nothing");
        return false;
    }
    if (fileBytes.size() < kHeaderSize) {
        MakeInert("the file is shorter than its header");
        return false;
    }
    frameCount = ReadI32(b + 24);
    frameRate = ReadF32(b + 28);
    codec = ReadI32(b + 32);
    std::printf("Video codec: %d\n", codec);
    if (codec == 0)
        return SetUpImageFrames();
    SetUpMpeg();
    return true;
}

bool VideoClip::SetUpImageFrames()
{
    std::printf("Frame count: %d\n", frameCount);
    std::printf("Frame rate: %f\n", static_cast<double>(frameRate));
    if (frameCount <= 0) {
        MakeInert("it has no frames");
        return true;
    }
    // A negative, endless or missing rate would move the playback position off the frame list.
    if (!std::isfinite(frameRate) || frameRate <= 0.0f) {
        MakeInert("its frame rate is not a positive number");
        return true;
    }
    Entry entry;
    // Checking each entry now means playback meets only ranges inside the file. A huge frame count
    // costs little, since the loop stops at the first entry past the file's end.
    for (int64_t i = 0; i < frameCount; ++i) {
        if (!IndexEntry(i, entry)) {
            MakeInert("an index entry lies outside the file");
            return true;
        }
    }
    return true;
}

void VideoClip::SetUpMpeg()
{
    Entry stream;
    if (IndexEntry(0, stream))
        decoder = MpegDecoder::Open(fileBytes.data() + stream.offset, stream.size);
    if (decoder) {
        frameRate = static_cast<float>(decoder->FrameRate());
        width = decoder->Width();
        height = decoder->Height();
        // Four bytes per pixel, allocated once and reused for each picture: 320 x 240 takes 307200
        // bytes.
        rgbaBuffer.assign(static_cast<size_t>(width) * height * 4, 0);
    } else {
        frameRate = 0.0f;
    }
    std::printf("Frame count: Unknown (MPEG1)\n");
    std::printf("Frame rate: %f\n", static_cast<double>(frameRate));
    std::printf("Frame width: %d\n", width);
    std::printf("Frame height: %d\n", height);
    // The end of a stream shows only when decoding fails in ShowNextMpegFrame. If there is no
    // decoder, StopForGood sets this back to 0.
    frameCount = kUnknownLength;
    if (decoder)
        return;
    // Not the clip's fault: the machine lacks the libraries that decode it.
    const std::string missingLibrary = VideoLibraries().Problem();
    if (!missingLibrary.empty()) {
        Report("will not play: " + missingLibrary);
        StopForGood();
        return;
    }
    MakeInert("its MPEG-1 video stream cannot be read");
}

void VideoClip::MakeInert(const char* why)
{
    std::printf("Video clip is damaged and will not play: %s\n", why);
    Report(std::string("is damaged and will not play: ") + why);
    StopForGood();
}

void VideoClip::StopForGood()
{
    // Length 0: every user finds the clip finished at once.
    frameCount = 0;
    frameRate = 0.0f;
    width = 0;
    height = 0;
    decoder.reset();
    rgbaBuffer.clear();
}

bool VideoClip::IndexEntry(int64_t i, Entry& entry) const
{
    // Entry 2 starts at 36 + 2 * 16 = 68 and needs a file of at least 84 bytes. A negative i would
    // wrap here, but the next test rejects it before the position is used.
    const uint64_t at = kHeaderSize + static_cast<uint64_t>(i) * kEntrySize;
    if (i < 0 || at + kEntrySize > fileBytes.size())
        return false;
    entry.offset = ReadU32(fileBytes.data() + at);
    entry.size = ReadU32(fileBytes.data() + at + 8);
    // Added in 64 bits: offset 4294967295 with size 2 would wrap to 1 in 32 bits and pass.
    return static_cast<uint64_t>(entry.offset) + entry.size <= fileBytes.size();
}

int64_t VideoClip::ShownFrame() const
{
    // With 10 frames, position 3.7 gives frame 3 and the end position 10 gives frame 9. A clip of
    // length 0 gives -1, so callers must check the length before using it as an index.
    return std::min<int64_t>(WholeFrame(time), static_cast<int64_t>(frameCount) - 1);
}

bool VideoClip::Advance(float dt)
{
    // The position is a public field, and converting a NaN or infinite value to an integer is
    // undefined.
    if (!std::isfinite(time))
        time = 0.0f;
    const int64_t previous = ShownFrame();
    // The position counts frames, not seconds: 0.1 s at 25 frames per second adds 2.5.
    time += dt * frameRate;
    // A clip that does not loop ends once its last frame has had its time: the position stays at
    // its length, which its users read as the end, and the last frame stays on show.
    if (!(time < static_cast<float>(frameCount)))
        time = loop || frameCount <= 0 ? 0.0f : static_cast<float>(frameCount);
    return ShownFrame() != previous;
}

Texture& VideoClip::Update(Texture& target, float dt)
{
    // At 25 frames per second and 60 updates per second, more than half of the updates leave the
    // target untouched.
    if (Advance(dt))
        ShowCurrentFrame(target);
    return target;
}

std::unique_ptr<Texture> VideoClip::Update(float dt)
{
    // The result does not matter here: the new texture has no picture yet and must be filled in
    // any case.
    Advance(dt);
    auto texture = std::make_unique<Texture>();
    if (codec == 1 && decoder)
        texture->create(static_cast<unsigned>(width), static_cast<unsigned>(height));
    ShowCurrentFrame(*texture);
    return texture;
}

void VideoClip::ShowCurrentFrame(Texture& texture)
{
    if (codec == 0 && frameCount > 0)
        ShowImageFrame(texture, static_cast<int32_t>(ShownFrame()));
    else if (codec == 1 && decoder)
        ShowNextMpegFrame(texture);
}

void VideoClip::ShowImageFrame(Texture& texture, int32_t frame)
{
    Entry entry;
    // A successful load returns here too; only bytes that SFML cannot load go on to the report.
    if (!IndexEntry(frame, entry) || texture.loadFromMemory(fileBytes.data() + entry.offset, entry.size))
        return;
    if (!frameReported_)
        Report("frame " + std::to_string(frame) + " is not an image; the picture stays as it was");
    frameReported_ = true;
}

void VideoClip::Report(const std::string& problem) const
{
    LogOnce("Video clip \"" + EscapedForLog(name) + "\" " + problem + "\n");
}

void VideoClip::ShowNextMpegFrame(Texture& texture)
{
    // One picture is decoded per call, even when the position moved on by several frames.
    if (!decoder->DecodeFrame()) {
        if (loop) {
            time = 0.0f;
            decoder->Rewind();
            // Decodes again at once, so the restarted clip shows its first picture in this same
            // update.
            decoder->DecodeFrame();
        } else {
            // Advance holds the position at this value, so the shown frame number stops changing
            // and later updates of a target no longer reach the decoder.
            time = static_cast<float>(frameCount);
        }
    }
    // After the end the last picture stays on show.
    if (decoder->HasPicture() && decoder->ToRgba(rgbaBuffer.data(), width * 4))
        texture.update(rgbaBuffer.data(), static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0);
}
