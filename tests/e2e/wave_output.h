#pragma once
// What the game played, read back from OpenAL's file output: a run started with WaveOutputEnvironment
// writes its mix to a wave file, whose samples and pitches a test then reads.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The environment entries for StoreyProcess that send the sound to the wave file (an absolute
// path); writes the OpenAL configuration they name into the working folder.
std::vector<std::string> WaveOutputEnvironment(const std::string& wavePath);

// The mono mix of the samples of OpenAL's file output from byte `from` of its data on: 16-bit or
// float samples, any channel count. Nothing when the header cannot be read.
std::optional<std::vector<float>> WaveSamples(const std::string& path, std::size_t from, int& rate);

// The size of the data written so far.
std::size_t WaveDataSize(const std::string& path);

// The power of one pitch in the samples (Goertzel).
double PitchPower(const std::vector<float>& samples, int rate, float pitch);
