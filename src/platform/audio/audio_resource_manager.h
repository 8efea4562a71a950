#pragma once
// Finds and decodes sounds by name: bytes registered under the name (read from the data pack),
// else the file of that name. Whole decodes are cached per engine while a sound uses them, so
// loading one name twice decodes it once.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/audio/audio_decoder.h"

class AudioBuffer;
class AudioEngine;

class AudioResourceManager {
public:
    // The bytes are not copied: they must stay alive while any sound made from them exists.
    void RegisterEncodedData(const std::string& name, const std::uint8_t* data, std::size_t size);
    void UnregisterEncodedData(const std::string& name);

    // The named sound decoded whole into `engine`; null when it is missing or does not decode.
    std::shared_ptr<AudioBuffer> LoadBuffer(AudioEngine& engine, const std::string& name);
    // A decoder positioned at the start of the named sound; null when it is missing or does not decode.
    std::unique_ptr<AudioDecoder> OpenStream(const std::string& name) const;

    // What was wrong with the sound of the last LoadBuffer, for the log: why it gave null, or
    // what it made of a damaged file it still loaded; empty when nothing was.
    const std::string& LastProblem() const { return lastProblem_; }

    // How many whole decodes have run (each one reads and decodes the source).
    std::uint64_t DecodeCount() const { return decodeCount_; }

private:
    EncodedSource SourceFor(const std::string& name) const;

    std::unordered_map<std::string, EncodedSource> registered_;
    std::map<std::pair<const AudioEngine*, std::string>, std::weak_ptr<AudioBuffer>> buffers_;
    std::uint64_t decodeCount_ = 0;
    std::string lastProblem_;
};
