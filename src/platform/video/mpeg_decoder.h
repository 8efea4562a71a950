#pragma once
// MPEG-1 video decoded from bytes in memory (FFmpeg), giving clips what they need: the next
// frame, a rewind to the start, the end of the stream, the picture size and the frame rate.
// Audio is never decoded: clips are silent.
#include <cstddef>
#include <cstdint>
#include <memory>

class MpegDecoder {
public:
    // Reads the stream's headers from data (not copied: it must outlive the decoder), loading the
    // video libraries on the first call. Null when the bytes hold no MPEG-1 video stream that can be
    // decoded, or when the libraries could not be loaded (VideoLibraries().Problem() says why).
    static std::unique_ptr<MpegDecoder> Open(const uint8_t* data, size_t size);
    ~MpegDecoder();
    MpegDecoder(const MpegDecoder&) = delete;
    MpegDecoder& operator=(const MpegDecoder&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    double FrameRate() const { return frameRate; }

    // Decodes the next picture; false at the end of the stream (the last picture stays).
    bool DecodeFrame();
    // Back to the first picture; the next DecodeFrame gives it.
    bool Rewind();
    // Whether a picture has been decoded since opening.
    bool HasPicture() const { return framesDecoded > 0; }
    // Writes the last decoded picture as RGBA, Width() x Height(), rows `stride` bytes apart.
    bool ToRgba(uint8_t* out, int stride);
    // Pictures decoded since opening, rewinds included.
    uint64_t FramesDecoded() const { return framesDecoded; }

private:
    struct Impl;
    explicit MpegDecoder(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    uint64_t framesDecoded = 0;
};
