#pragma once
// The video libraries (FFmpeg), loaded when the first clip opens: linked into the program they and
// the hundred-odd libraries they pull in were mapped at start-up, some megabytes resident, though
// most games play a clip only in a scene, if at all. Every call goes through the table of
// functions resolved once on loading.
#include <string>

#include "platform/loading/run_time_libraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// The functions the engine calls, by library.
// clang-format off
#define STOREY_AVUTIL_FUNCTIONS(X) \
    X(av_frame_alloc) X(av_frame_free) X(av_frame_move_ref) X(av_frame_unref) \
    X(av_free) X(av_freep) X(av_log_set_level) X(av_malloc)
#define STOREY_AVCODEC_FUNCTIONS(X) \
    X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(avcodec_alloc_context3) \
    X(avcodec_flush_buffers) X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame) X(avcodec_send_packet)
#define STOREY_AVFORMAT_FUNCTIONS(X) \
    X(av_find_best_stream) X(av_find_input_format) X(av_guess_frame_rate) X(av_read_frame) \
    X(av_seek_frame) X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info) \
    X(avformat_open_input) X(avio_alloc_context) X(avio_context_free)
#define STOREY_SWSCALE_FUNCTIONS(X) \
    X(sws_freeContext) X(sws_getCachedContext) X(sws_scale)
// clang-format on

struct VideoLibraryApi {
#define STOREY_VIDEO_POINTER(name) decltype(&::name) name = nullptr;
    STOREY_AVUTIL_FUNCTIONS(STOREY_VIDEO_POINTER)
    STOREY_AVCODEC_FUNCTIONS(STOREY_VIDEO_POINTER)
    STOREY_AVFORMAT_FUNCTIONS(STOREY_VIDEO_POINTER)
    STOREY_SWSCALE_FUNCTIONS(STOREY_VIDEO_POINTER)
#undef STOREY_VIDEO_POINTER
};

// The files loaded: the versions of the headers the engine was built with.
struct VideoLibraryFiles {
    std::string avutil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
    std::string avcodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
    std::string avformat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
    std::string swscale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);
};

using VideoLibrarySet = RunTimeLibraries<VideoLibraryApi, VideoLibraryFiles>;
// The set: Load() on the first clip, Problem() for the log; tests load other files with UseFiles.
VideoLibrarySet& VideoLibraries();
// The functions; only valid after VideoLibraries().Load() returned true.
inline const VideoLibraryApi& VideoLib()
{
    return VideoLibraries().Functions();
}
