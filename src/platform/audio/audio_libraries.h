#pragma once
// The mixer and decoder libraries, loaded at run time by the first thread that needs them (the one
// that opens the sound engines): linked into the program they and what they pull in cost start-up
// time before main and make every later symbol lookup (the GL driver's among them) search longer.
// Every mixer and decoder call goes through the table of functions resolved once on loading.
#include <string>

#include "platform/audio/al_headers.h"
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

// The functions the engine calls, by library.
// clang-format off
#define STOREY_MIXER_FUNCTIONS(X) \
    X(alBufferData) X(alDeleteBuffers) X(alDeleteSources) X(alDopplerFactor) \
    X(alGenBuffers) X(alGenSources) X(alGetError) X(alGetSourcei) \
    X(alListener3f) X(alListenerf) X(alListenerfv) X(alSource3f) \
    X(alSourcePause) X(alSourcePlay) X(alSourceQueueBuffers) X(alSourceStop) \
    X(alSourceUnqueueBuffers) X(alSourcef) X(alSourcei) X(alcCloseDevice) \
    X(alcCreateContext) X(alcDestroyContext) X(alcGetCurrentContext) X(alcGetIntegerv) \
    X(alcGetThreadContext) X(alcIsExtensionPresent) X(alcIsRenderFormatSupportedSOFT) X(alcLoopbackOpenDeviceSOFT) \
    X(alcMakeContextCurrent) X(alcOpenDevice) X(alcRenderSamplesSOFT) X(alcSetThreadContext)
#define STOREY_SNDFILE_FUNCTIONS(X) \
    X(sf_close) X(sf_command) X(sf_open) X(sf_open_virtual) X(sf_readf_short) X(sf_seek)
#define STOREY_VORBISFILE_FUNCTIONS(X) \
    X(ov_clear) X(ov_fopen) X(ov_info) X(ov_open_callbacks) X(ov_pcm_seek) X(ov_read)
// clang-format on

struct AudioLibraryApi {
#define STOREY_AUDIO_POINTER(name) decltype(&::name) name = nullptr;
    STOREY_MIXER_FUNCTIONS(STOREY_AUDIO_POINTER)
    STOREY_SNDFILE_FUNCTIONS(STOREY_AUDIO_POINTER)
    STOREY_VORBISFILE_FUNCTIONS(STOREY_AUDIO_POINTER)
#undef STOREY_AUDIO_POINTER
};

// The files loaded, by the names the system's packages give them.
struct AudioLibraryFiles {
    std::string mixer = "libopenal.so.1";
    std::string sndfile = "libsndfile.so.1";
    std::string vorbisfile = "libvorbisfile.so.3";
};

// Loads the libraries on the first call (later calls wait for it and return its result); true when
// every library and function was found. What loaded stays loaded until the process ends.
bool LoadAudioLibraries();
// Whether a call of LoadAudioLibraries has succeeded, without trying to load.
bool AudioLibrariesLoaded();
// Why loading failed, naming the library (and function); empty when it did not fail.
std::string AudioLibrariesProblem();
// The functions; only valid after LoadAudioLibraries returned true.
const AudioLibraryApi& AudioLib();

// Tests: the next LoadAudioLibraries loads these files instead (a file that does not exist shows
// how the game goes on without sound). Only while no engine or decoder is open.
void UseAudioLibraryFiles(const AudioLibraryFiles& files);
