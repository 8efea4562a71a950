/*
 * Computes a sine tone in memory and lets libsndfile encode it in the chosen format. The in-memory
 * variant goes through a temporary file and reads that back, so both give the same encoding.
 */
#include "support/test_sounds.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

int FormatCode(TestSoundFormat format)
{
    switch (format) {
        case TestSoundFormat::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case TestSoundFormat::Flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case TestSoundFormat::Mp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        case TestSoundFormat::OggVorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    // Reached for a value outside the enum; 0 names no format, so sf_open refuses it.
    return 0;
}

}  // namespace

bool WriteTestSound(const std::string& path, TestSoundFormat format, const TestTone& tone)
{
    SF_INFO info{};
    info.channels = tone.channels;
    info.samplerate = tone.sampleRate;
    info.format = FormatCode(format);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> samples(tone.frames * static_cast<std::uint64_t>(tone.channels));
    // Phase advance per frame in radians: 440 Hz at 44100 frames a second gives about 0.063.
    const double step = 2.0 * M_PI * tone.frequency / tone.sampleRate;
    for (std::uint64_t f = 0; f < tone.frames; ++f) {
        const float value = tone.amplitude * static_cast<float>(std::sin(step * static_cast<double>(f)));
        // Samples are interleaved, and every channel of a frame gets the same value.
        for (int c = 0; c < tone.channels; ++c)
            samples[f * tone.channels + c] = value;
    }
    // Counts frames, not single samples, so the result compares with tone.frames whatever the
    // channel count.
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(tone.frames));
    sf_close(file);
    return written == static_cast<sf_count_t>(tone.frames);
}

std::vector<std::uint8_t> TestSoundBytes(TestSoundFormat format, const TestTone& tone)
{
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto path =
        std::filesystem::temp_directory_path()
        / ("storey_test_sound_" + std::to_string(::getpid()) + "_" + std::to_string(static_cast<int>(format)));
    std::vector<std::uint8_t> bytes;
    if (WriteTestSound(path.string(), format, tone)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Runs after a failed write too, which leaves the result empty.
    std::filesystem::remove(path);
    return bytes;
}
