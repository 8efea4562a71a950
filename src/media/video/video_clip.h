#pragma once
// A ".vid" clip: a sequence of image files or one MPEG-1 program stream, held in memory and
// turned frame by frame into the contents of a texture its user draws. Clips are silent.
// Diagnostics go to standard output. Main thread only (Update needs the GL context).
//
// File layout, little-endian: "IMGS", version (int32, 0), 16 unused bytes, frame count (int32),
// frame rate (float32), codec (int32: 0 image frames, 1 MPEG-1), then 16-byte index entries at
// offset 36 (offset and size, uint64 each, of which the low 32 bits count): one per image frame,
// or for MPEG-1 the first entry names the stream.
#include "platform/video/mpeg_decoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture;

class VideoClip {
public:
    // Reads the clip through the data-file interface, asking FileExists before a disk file is
    // opened. Null only when the file is not there; a damaged file gives an inert clip that
    // shows nothing and counts as ended.
    static std::unique_ptr<VideoClip> Open(const std::string& path);

    // Takes the whole file and reads its header and index; false (and an inert clip) when they
    // are not valid.
    bool Parse(std::vector<uint8_t> bytes);

    // Advances the clip by dt seconds and brings `target`, the texture of the earlier updates, up
    // to date.
    Texture& Update(Texture& target, float dt);
    // The first update: advances the clip and returns a new texture showing the current frame.
    std::unique_ptr<Texture> Update(float dt);

    int32_t frameCount = 0;                // 2147483647 for MPEG-1, whose length is not known in advance
    float frameRate = 0.0f;                // frames per second
    bool loop = true;                      // start again at the end; else end there (time = frameCount)
    float time = 0.0f;                     // playback position in frames
    int32_t codec = -1;                    // 0 image frames, 1 MPEG-1, -1 until a valid header was read
    std::unique_ptr<MpegDecoder> decoder;  // MPEG-1 clips whose stream can be decoded
    int32_t width = 0;                     // MPEG-1 picture size
    int32_t height = 0;
    std::vector<uint8_t> fileBytes;
    uint32_t fileSize = 0;
    std::vector<uint8_t> rgbaBuffer;  // MPEG-1: the converted picture
    std::string name = "(clip in memory)";  // the path, as the log names the clip

private:
    struct Entry {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    // Index entry i, or none when the index or the bytes it names lie outside the file.
    bool IndexEntry(int64_t i, Entry& entry) const;
    bool SetUpImageFrames();
    void SetUpMpeg();
    // Says why a damaged clip will not play, then StopForGood.
    void MakeInert(const char* why);
    // A clip that plays nothing: length 0, no picture.
    void StopForGood();
    // Moves the playback position on; true when it now stands in another whole frame.
    bool Advance(float dt);
    // The whole frame at the position; an ended clip shows its last.
    int64_t ShownFrame() const;
    void ShowCurrentFrame(Texture& texture);
    void ShowImageFrame(Texture& texture, int32_t frame);
    void Report(const std::string& problem) const;
    bool frameReported_ = false;  // a frame that is no image is logged once per clip
    void ShowNextMpegFrame(Texture& texture);
};
