/*
 * Streams one music track and keeps the bytes it decodes from alive beside it. Play swaps the
 * track but leaves it silent until Start or Resume. The other calls act on the current stream and
 * do nothing, or return a neutral value, when there is none. Release ends the stream before its
 * bytes.
 */
#include "media/sound/state_music.h"

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_resource_manager.h"
#include "platform/audio/sound.h"

// Defined here because the header only declares Sound, and unique_ptr needs the full type to
// delete it.
StateMusic::StateMusic() = default;

StateMusic::~StateMusic()
{
    Release();
}

void StateMusic::Play(const std::string& fullPath)
{
    // Tested before Release, so that the current music plays on.
    if (fullPath == DataFolder + "Music/None")
        return;
    Release();
    if (!MusicEngine)
        return;
    LoadDataFile(fullPath, data_,
                 {.fromBytes =
                      [&](PackBuffer& bytes) {
                          // The stream decodes the bytes in place, so they stay with this object.
                          SoundResources->RegisterEncodedData(fullPath,
                                                              reinterpret_cast<const std::uint8_t*>(bytes.data.get()),
                                                              static_cast<std::size_t>(bytes.size));
                          sound_ = Sound::Stream(*MusicEngine, *SoundResources, fullPath);
                          // The name is needed only while the stream opens; the bytes stay in
                          // data_.
                          SoundResources->UnregisterEncodedData(fullPath);
                          return sound_ != nullptr;
                      },
                  .fromDiskFile =
                      [&](const std::string& diskPath) {
                          sound_ = Sound::Stream(*MusicEngine, *SoundResources, diskPath);
                          return sound_ != nullptr;
                      }},
                 {.diskCheck = DiskCheck::FileExistsFirst});
    // On failure the bytes are dropped and path keeps its earlier value.
    if (!sound_) {
        data_.Release();
        return;
    }
    path = fullPath;
    sound_->SetRelativeToListener(true);
    sound_->SetVolume(1.0f);
    sound_->SetLooping(true);
}

void StateMusic::Start(float volume, float balance)
{
    if (!sound_)
        return;
    sound_->SetRelativeToListener(true);
    // Balance 0.5 is the centre: 0.75 gives x 0.25, and 0 gives x -0.5.
    sound_->SetPosition(balance - 0.5f, 0.0f, 0.0f);
    sound_->SetVolume(volume);
    sound_->SetLooping(true);
    sound_->Start();
}

void StateMusic::Resume()
{
    // Music that is already playing is left alone.
    if (!sound_ || sound_->IsPlaying())
        return;
    sound_->SetLooping(true);
    sound_->Start();
}

void StateMusic::Stop()
{
    if (sound_)
        sound_->Stop();
}

// Can be called without music. The path, resumeFrame and restartWhenEnded are kept.
void StateMusic::Release()
{
    sound_.reset();  // before the bytes it decodes from
    data_.Release();
}

// Only moves the position; stopped music is not started here.
void StateMusic::Seek(std::uint64_t frame)
{
    if (!sound_)
        return;
    sound_->SeekToFrame(frame);
    sound_->SetLooping(true);
    restartWhenEnded = true;
}

void StateMusic::SetPitch(float pitch)
{
    if (sound_)
        sound_->SetPitch(pitch);
}

bool StateMusic::IsPlaying() const
{
    return sound_ && sound_->IsPlaying();
}

float StateMusic::Volume() const
{
    return sound_ ? sound_->Volume() : 0.0f;
}

float StateMusic::Balance() const
{
    // Reverses the shift made in Start, so x 0.25 reads back as 0.75.
    return sound_ ? sound_->X() + 0.5f : 0.5f;
}

std::uint64_t StateMusic::Cursor() const
{
    return sound_ ? sound_->Cursor() : 0;
}
