/*
 * Deletes the uploaded sound, making its engine's context current first.
 */
#include "platform/audio/audio_buffer.h"

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"

AudioBuffer::~AudioBuffer()
{
    engine_.MakeCurrent();
    ALuint id = id_;
    AudioLib().alDeleteBuffers(1, &id);
}
