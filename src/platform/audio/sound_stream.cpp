/*
 * Keeps an OpenAL source fed from a decoder through a small set of reusable buffers. Create makes
 * the buffers and registers the stream with the engine; ServiceLocked then moves played buffers
 * from queue_ back to freeBuffers_, and Refill decodes into them. queue_ mirrors the source's own
 * queue in order, which lets Cursor turn a source offset into a decoder frame. The public controls
 * take the engine's stream lock, a plain mutex, so Refill, Restart and ServiceLocked run with it
 * already held and must not take it again.
 */
#include "platform/audio/sound_stream.h"

#include <mutex>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"

namespace {

constexpr int kBlockCount = 4;
constexpr std::size_t kBlockFrames = 4096;

}  // namespace

std::unique_ptr<SoundStream> SoundStream::Create(AudioEngine& engine, unsigned source,
                                                 std::unique_ptr<AudioDecoder> decoder)
{
    std::unique_ptr<SoundStream> stream(new SoundStream(engine, source, std::move(decoder)));
    engine.MakeCurrent();
    // Clears any older error, so that the check below reports on alGenBuffers alone.
    AudioLib().alGetError();
    ALuint ids[kBlockCount] = {};
    AudioLib().alGenBuffers(kBlockCount, ids);
    if (AudioLib().alGetError() != AL_NO_ERROR)
        return nullptr;
    stream->allBuffers_.assign(ids, ids + kBlockCount);
    stream->freeBuffers_ = stream->allBuffers_;
    stream->scratch_.resize(kBlockFrames * static_cast<std::size_t>(stream->decoder_->Channels()));
    // Registration comes last, so the engine is never handed a stream without its buffers.
    engine.AddStream(stream.get());
    return stream;
}

SoundStream::~SoundStream()
{
    // Unregisters before the teardown, so the engine does not service a stream whose buffers are
    // going away.
    engine_.RemoveStream(this);
    if (allBuffers_.empty())
        return;
    engine_.MakeCurrent();
    AudioLib().alSourceStop(source_);
    // Detaches the queue first, because OpenAL refuses to delete a buffer that a source still
    // holds.
    AudioLib().alSourcei(source_, AL_BUFFER, 0);
    AudioLib().alDeleteBuffers(static_cast<ALsizei>(allBuffers_.size()), allBuffers_.data());
}

bool SoundStream::SourcePlaying() const
{
    ALint state = AL_STOPPED;
    AudioLib().alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Fills free buffers until none is left or the decoder is done, at most 4 * 4096 = 16384 frames
// ahead.
void SoundStream::Refill()
{
    const ALenum format = decoder_->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    int emptyReads = 0;
    while (!freeBuffers_.empty() && !decoderDone_) {
        const std::size_t got = decoder_->Read(scratch_.data(), kBlockFrames);
        if (got == 0) {
            // At the end: a looping stream starts over; two empty reads in a row mean it holds nothing.
            if (!looping_ || ++emptyReads > 1 || !decoder_->Seek(0)) {
                decoderDone_ = true;
                break;
            }
            // Blocks decoded after the wrap count from 0 again, which makes Cursor wrap with the
            // sound.
            decodeFrame_ = 0;
            continue;
        }
        emptyReads = 0;
        const unsigned buffer = freeBuffers_.back();
        freeBuffers_.pop_back();
        AudioLib().alBufferData(
            buffer, format, scratch_.data(),
            static_cast<ALsizei>(got * static_cast<std::size_t>(decoder_->Channels()) * sizeof(std::int16_t)),
            decoder_->SampleRate());
        ALuint id = buffer;
        AudioLib().alSourceQueueBuffers(source_, 1, &id);
        queue_.push_back(Block{buffer, decodeFrame_, got});
        decodeFrame_ += got;
    }
}

void SoundStream::Restart(std::uint64_t frame)
{
    AudioLib().alSourceStop(source_);
    AudioLib().alSourcei(source_, AL_BUFFER, 0);
    queue_.clear();
    // Stopping and detaching released the whole queue, so every buffer may be filled again.
    freeBuffers_ = allBuffers_;
    decoderDone_ = false;
    if (!decoder_->Seek(frame)) {
        frame = 0;
        decoder_->Seek(0);
    }
    decodeFrame_ = frame;
    Refill();
}

void SoundStream::Start()
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    engine_.MakeCurrent();
    if (state_ == State::Playing)
        return;
    if (state_ == State::Ended)
        Restart(0);
    else if (queue_.empty())
        Refill();
    if (queue_.empty()) {
        state_ = State::Ended;
        return;
    }
    AudioLib().alSourcePlay(source_);
    state_ = State::Playing;
}

void SoundStream::Stop()
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    if (state_ != State::Playing)
        return;
    engine_.MakeCurrent();
    AudioLib().alSourcePause(source_);
    state_ = State::Stopped;
}

bool SoundStream::IsPlaying()
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    return state_ == State::Playing;
}

bool SoundStream::AtEnd()
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    return state_ == State::Ended;
}

void SoundStream::SetLooping(bool looping)
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    looping_ = looping;
    if (looping && state_ != State::Ended)
        decoderDone_ = false;  // the tail still playing may loop on
}

void SoundStream::Seek(std::uint64_t frame)
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    engine_.MakeCurrent();
    Restart(frame);
    // The restart stopped the source, so a playing stream must be set going again. An ended one
    // becomes Stopped, so the next Start plays from the sought frame instead of rewinding.
    if (state_ == State::Playing)
        AudioLib().alSourcePlay(source_);
    else
        state_ = State::Stopped;
}

std::uint64_t SoundStream::Cursor()
{
    std::lock_guard<std::mutex> lock(engine_.StreamLock());
    if (queue_.empty())
        return decodeFrame_;
    engine_.MakeCurrent();
    ALint offset = 0;
    AudioLib().alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the first block still queued; find the block it falls in.
    std::uint64_t remaining = offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
    // With blocks starting at 8192 and 12288, each of 4096 frames, an offset of 5000 passes the
    // first block, leaves 904 and gives frame 13192.
    for (const Block& block : queue_) {
        if (remaining < block.frames)
            return block.startFrame + remaining;
        remaining -= block.frames;
    }
    return queue_.back().startFrame + queue_.back().frames;
}

void SoundStream::ServiceLocked()
{
    if (state_ != State::Playing)
        return;
    engine_.MakeCurrent();
    ALint processed = 0;
    AudioLib().alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Each unqueued buffer is the oldest one, so the front of queue_ must go with it to keep both
    // queues in step.
    while (processed-- > 0 && !queue_.empty()) {
        ALuint id = 0;
        AudioLib().alSourceUnqueueBuffers(source_, 1, &id);
        freeBuffers_.push_back(queue_.front().buffer);
        queue_.pop_front();
    }
    Refill();
    if (SourcePlaying())
        return;
    // Still empty after the refill means the decoder had nothing more to give.
    if (queue_.empty())
        state_ = State::Ended;
    else
        AudioLib().alSourcePlay(source_);  // ran dry before the refill: carry on
}
