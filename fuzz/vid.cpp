// The ".vid" reader: header, index and, for MPEG-1 clips, the stream through the decoder layer
// (a few pictures decoded and converted, as playback would). No GL: textures are not made.
#include "media/video/video_clip.h"

#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every clip prints its header lines; millions of runs would flood the terminal.
    (void)std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VideoClip clip;
    clip.Parse(std::vector<uint8_t>(data, data + size));
    if (clip.decoder) {
        for (int i = 0; i < 6 && clip.decoder->DecodeFrame(); ++i)
            clip.decoder->ToRgba(clip.rgbaBuffer.data(), clip.width * 4);
        if (clip.decoder->Rewind() && clip.decoder->DecodeFrame())
            clip.decoder->ToRgba(clip.rgbaBuffer.data(), clip.width * 4);
    }
    return 0;
}
