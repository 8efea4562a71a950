#pragma once
// The one looping background music of a game state, streamed in the music engine: loaded from
// the data pack or the disk, started with a volume and a stereo balance, stopped (keeping its
// place), resumed and released.
#include <cstdint>
#include <memory>
#include <string>

#include "core/pack/pack_buffer.h"

class Sound;

class StateMusic {
public:
    StateMusic();
    ~StateMusic();
    StateMusic(const StateMusic&) = delete;
    StateMusic& operator=(const StateMusic&) = delete;

    // Loads the music of a full path (DataFolder + "Music/" + name) without starting it, in place of
    // the current one. DataFolder + "Music/None" keeps the current music. A file that is missing or
    // does not decode leaves no music.
    void Play(const std::string& fullPath);
    // Starts the music at the volume, placed at balance - 0.5 to the listener's right (0.5 centred).
    void Start(float volume, float balance);
    // Starts it again when it is not playing: where it was stopped, or from the start after its end.
    void Resume();
    void Stop();
    void Release();
    // The music goes to that frame and, once it ends, the next late update reloads and restarts it.
    void Seek(std::uint64_t frame);
    void SetPitch(float pitch);

    bool Exists() const { return sound_ != nullptr; }
    bool IsPlaying() const;
    float Volume() const;
    // The balance it was started with (its place right of the listener + 0.5); 0.5 without music.
    float Balance() const;
    std::uint64_t Cursor() const;

    std::string path;               // the path last loaded (kept by Release)
    bool restartWhenEnded = false;  // set by Seek: the late update restarts the ended music
    std::uint64_t resumeFrame = 0;  // where the "map" command keeps the music's position

private:
    PackBuffer data_;  // the file's bytes when it came from the pack; outlives the sound
    std::unique_ptr<Sound> sound_;
};
