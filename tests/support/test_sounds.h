#pragma once
// Writes small sound files for audio tests: a sine tone in a chosen container.
#include <cstdint>
#include <string>
#include <vector>

enum class TestSoundFormat { Wav, Flac, Mp3, OggVorbis };

struct TestTone {
    int channels = 1;
    int sampleRate = 44100;
    std::uint64_t frames = 4410;
    float frequency = 440.0f;
    float amplitude = 0.5f;
};

// Returns false when the file could not be written.
bool WriteTestSound(const std::string& path, TestSoundFormat format, const TestTone& tone);
// The same file's bytes, for tests that hand sounds over in memory.
std::vector<std::uint8_t> TestSoundBytes(TestSoundFormat format, const TestTone& tone);
