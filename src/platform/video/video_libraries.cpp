/*
 * Opens the four FFmpeg libraries and resolves the functions the engine calls into one table. The
 * header's per-library name lists drive the binding, so a name added there gets both its pointer
 * and its lookup. A missing library ends the load at once, while a missing function fails it after
 * the remaining names have been tried.
 */
#include "platform/video/video_libraries.h"

#include "platform/loading/run_time_libraries.h"

namespace {

constexpr const char* kKind = "video";

bool Load(const VideoLibraryFiles& files, VideoLibraryApi& api, std::string& problem)
{
    void* avutil = nullptr;
    void* swscale = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
    // In the order they depend on one another.
    if (!OpenLocalLibraries(
            {{files.avutil, avutil}, {files.swscale, swscale}, {files.avcodec, avcodec}, {files.avformat, avformat}},
            kKind, problem)) {
        return false;
    }
    bool found = true;
// `library` serves twice, as the local handle and as the member of `files`, so both must be
// spelled alike.
#define STOREY_BIND(library, name) \
    found = BindLibraryFunction(library, api.name, #name, files.library, kKind, problem) && found;
#define STOREY_BIND_AVUTIL(name) STOREY_BIND(avutil, name)
#define STOREY_BIND_AVCODEC(name) STOREY_BIND(avcodec, name)
#define STOREY_BIND_AVFORMAT(name) STOREY_BIND(avformat, name)
#define STOREY_BIND_SWSCALE(name) STOREY_BIND(swscale, name)
    STOREY_AVUTIL_FUNCTIONS(STOREY_BIND_AVUTIL)
    STOREY_AVCODEC_FUNCTIONS(STOREY_BIND_AVCODEC)
    STOREY_AVFORMAT_FUNCTIONS(STOREY_BIND_AVFORMAT)
    STOREY_SWSCALE_FUNCTIONS(STOREY_BIND_SWSCALE)
#undef STOREY_BIND_SWSCALE
#undef STOREY_BIND_AVFORMAT
#undef STOREY_BIND_AVCODEC
#undef STOREY_BIND_AVUTIL
#undef STOREY_BIND
    return found;
}

}  // namespace

VideoLibrarySet& VideoLibraries()
{
    static VideoLibrarySet libraries(Load);
    return libraries;
}
