// UpdateSounds over 1000 fire-and-forget copies: the per-update scan while they all still play,
// and the reaping of 1000 that have just ended. Loopback devices, so nothing mixes in between.
#include <benchmark/benchmark.h>

#include "core/pack/data_pack.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_engine.h"
#include "support/files.h"
#include "support/test_sounds.h"

namespace {

// Times UpdateSounds on its two outcomes: 1000 looping copies that it has to keep, and 1000
// one-shot copies that it has to drop. Both benchmarks open the sound system on a scratch folder,
// write and load one short tone, start the copies, and afterwards test the newest sound id to
// confirm that the scan did what was being timed.
constexpr int kCopies = 1000;

Sound* StartSoundSystem(const ScopedWorkDir& dir, std::uint64_t frames)
{
    UsePack = false;
    InitSound(AudioOutput{true, 44100, {}});
    const std::string path = (dir.Path() / "effect.wav").string();
    // At 44100 Hz the 4410 frames of the live case last 0.1 s, the 64 frames of the reaping case
    // about 1.5 ms.
    WriteTestSound(path, TestSoundFormat::Wav, TestTone{1, 44100, frames, 440.0f, 0.5f});
    return LoadSound(path);
}

void PlayCopies(Sound* sound, bool loop)
{
    for (int i = 0; i < kCopies; ++i)
        PlaySounds(sound, loop, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 256.0f, 0.5f, 0, 0.9f);
}

void BM_UpdateSoundsLive(benchmark::State& state)
{
    ScopedWorkDir dir;
    Sound* sound = StartSoundSystem(dir, 4410);
    if (!sound)
        return state.SkipWithError("no sound system");
    PlayCopies(sound, true);
    for (auto _ : state)
        UpdateSounds();
    if (!IsSoundIdValid(NextSoundId - 1))
        state.SkipWithError("a looping copy was reaped");
    state.SetItemsProcessed(state.iterations() * kCopies);
    CloseSound();
}
BENCHMARK(BM_UpdateSoundsLive)->Unit(benchmark::kMicrosecond);

void BM_UpdateSoundsReapsEnded(benchmark::State& state)
{
    ScopedWorkDir dir;
    Sound* sound = StartSoundSystem(dir, 64);
    if (!sound)
        return state.SkipWithError("no sound system");
    for (auto _ : state) {
        // Each timed update uses up its copies, so every iteration starts 1000 new ones with the
        // clock stopped.
        state.PauseTiming();
        PlayCopies(sound, false);
        EffectsEngine->Render(256);  // every copy plays to its end
        state.ResumeTiming();
        UpdateSounds();
    }
    if (IsSoundIdValid(NextSoundId - 1))
        state.SkipWithError("ended copies were kept");
    state.SetItemsProcessed(state.iterations() * kCopies);
    CloseSound();
}
BENCHMARK(BM_UpdateSoundsReapsEnded)->Unit(benchmark::kMicrosecond);

}  // namespace
