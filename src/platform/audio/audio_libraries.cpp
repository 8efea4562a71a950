/*
 * Opens the mixer and decoder libraries and fills one table with pointers to their functions. Load
 * does the work and is handed to a single shared RunTimeLibraries object, to which the public
 * functions forward.
 */
#include "platform/audio/audio_libraries.h"

#include "platform/loading/run_time_libraries.h"

namespace {

constexpr const char* kKind = "sound";

bool Load(const AudioLibraryFiles& files, AudioLibraryApi& api, std::string& problem)
{
    void* mixer = nullptr;
    void* sndfile = nullptr;
    void* vorbisfile = nullptr;
    if (!OpenLocalLibraries({{files.mixer, mixer}, {files.sndfile, sndfile}, {files.vorbisfile, vorbisfile}}, kKind,
                            problem)) {
        return false;
    }
    bool found = true;
// The bind call stands before "&& found", so one missing function does not keep the later ones
// from being tried, yet the result stays false. The name serves twice: alGenBuffers is both the
// table member filled and, as text, the symbol looked up.
#define STOREY_BIND(library, name) \
    found = BindLibraryFunction(library, api.name, #name, files.library, kKind, problem) && found;
#define STOREY_BIND_MIXER(name) STOREY_BIND(mixer, name)
#define STOREY_BIND_SNDFILE(name) STOREY_BIND(sndfile, name)
#define STOREY_BIND_VORBISFILE(name) STOREY_BIND(vorbisfile, name)
    STOREY_MIXER_FUNCTIONS(STOREY_BIND_MIXER)
    STOREY_SNDFILE_FUNCTIONS(STOREY_BIND_SNDFILE)
    STOREY_VORBISFILE_FUNCTIONS(STOREY_BIND_VORBISFILE)
#undef STOREY_BIND_VORBISFILE
#undef STOREY_BIND_SNDFILE
#undef STOREY_BIND_MIXER
#undef STOREY_BIND
    return found;
}

RunTimeLibraries<AudioLibraryApi, AudioLibraryFiles>& Libraries()
{
    static RunTimeLibraries<AudioLibraryApi, AudioLibraryFiles> libraries(Load);
    return libraries;
}

}  // namespace

bool LoadAudioLibraries()
{
    return Libraries().Load();
}

bool AudioLibrariesLoaded()
{
    return Libraries().Loaded();
}

std::string AudioLibrariesProblem()
{
    return Libraries().Problem();
}

const AudioLibraryApi& AudioLib()
{
    return Libraries().Functions();
}

void UseAudioLibraryFiles(const AudioLibraryFiles& files)
{
    Libraries().UseFiles(files);
}
