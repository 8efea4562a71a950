// Arbitrary bytes as a sound file: open it with every decoder, read it through, seek, read again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto decoder = OpenAudioDecoder(EncodedSource{data, size, {}});
    if (!decoder)
        return 0;
    std::vector<std::int16_t> block(4096 * 2);
    std::size_t total = 0;
    // Bounded: a header may promise far more than the input can hold.
    while (total < (1u << 22)) {
        const std::size_t got = decoder->Read(block.data(), 4096);
        if (got == 0)
            break;
        total += got;
    }
    if (decoder->Seek(total / 2))
        decoder->Read(block.data(), 4096);
    return 0;
}
