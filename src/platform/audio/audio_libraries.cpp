#include "platform/audio/audio_libraries.h"

#include <dlfcn.h>

#include <mutex>

namespace {

struct LoadState {
    std::mutex lock;
    AudioLibraryFiles files;
    bool tried = false;
    bool loaded = false;
    std::string problem;
    AudioLibraryApi api;
};

LoadState& State()
{
    static LoadState state;
    return state;
}

// Local to its handle, so the libraries' symbols stay out of the lookups of every other library.
void* OpenLibrary(const std::string& file, std::string& problem)
{
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        problem = "The sound library \"" + file + "\" could not be loaded (" + (why ? why : "no reason given") + ")";
    }
    return handle;
}

template <typename Function>
bool Bind(void* handle, Function& target, const char* name, const std::string& file, std::string& problem)
{
    target = reinterpret_cast<Function>(dlsym(handle, name));
    if (!target && problem.empty())
        problem = "The sound library \"" + file + "\" has no function \"" + name + "\"";
    return target != nullptr;
}

bool Load(const AudioLibraryFiles& files, AudioLibraryApi& api, std::string& problem)
{
    void* mixer = OpenLibrary(files.mixer, problem);
    if (!mixer)
        return false;
    void* sndfile = OpenLibrary(files.sndfile, problem);
    if (!sndfile)
        return false;
    void* vorbisfile = OpenLibrary(files.vorbisfile, problem);
    if (!vorbisfile)
        return false;
    bool found = true;
#define STOREY_BIND(library, name) found = Bind(library, api.name, #name, files.library, problem) && found;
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

}  // namespace

bool LoadAudioLibraries()
{
    LoadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.tried) {
        state.tried = true;
        AudioLibraryApi api;
        state.loaded = Load(state.files, api, state.problem);
        if (state.loaded)
            state.api = api;
    }
    return state.loaded;
}

bool AudioLibrariesLoaded()
{
    LoadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.loaded;
}

std::string AudioLibrariesProblem()
{
    LoadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.problem;
}

const AudioLibraryApi& AudioLib()
{
    return State().api;
}

void UseAudioLibraryFiles(const AudioLibraryFiles& files)
{
    LoadState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.files = files;
    state.tried = false;
    state.loaded = false;
    state.problem.clear();
    state.api = AudioLibraryApi{};
}
