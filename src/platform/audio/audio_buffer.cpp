#include "platform/audio/audio_buffer.h"

#include "platform/audio/al_headers.h"
#include "platform/audio/audio_engine.h"

AudioBuffer::~AudioBuffer()
{
    engine_.MakeCurrent();
    ALuint id = id_;
    alDeleteBuffers(1, &id);
}
