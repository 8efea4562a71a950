// "sound", "play" (sound, music, video) and "stop" (music, sound, sounds).
#include <algorithm>

#include "core/pack/data_pack.h"
#include "core/text/char_filters.h"
#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "media/sound/sound_manager.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/vn_commands.h"
#include "script/script_engine.h"

namespace {
// Volume (third word, 1 when absent) and balance (fourth, 0.5 when absent).
struct Loudness {
    float volume = 1.0f;
    float balance = 0.5f;
};

// False, after the error, for a number that is no finite value: it would reach the mixer.
bool ReadLoudness(const std::vector<std::string>& arguments, const std::string& words, Loudness& loudness)
{
    // arguments[0] is the kind of sound and arguments[1] its name or file, so "play sound bell
    // 0.8" sets the volume alone and leaves the balance at 0.5.
    if (arguments.size() > 2)
        loudness.volume = TextToFloat(arguments[2]);
    if (arguments.size() > 3)
        loudness.balance = TextToFloat(arguments[3]);
    // Both fields are already written by now, so a caller must not use them after false.
    return AllFinite({loudness.volume, loudness.balance}, words);
}

void PlaySceneSound(const std::vector<std::string>& arguments)
{
    Loudness loudness;
    if (!ReadLoudness(arguments, "play sound", loudness))
        return;
    // The default balance 0.5 is shifted to 0, 1 becomes 0.5, and 2 becomes 1.5, which is held to
    // 1.
    VNState->PlaySound(RemoveCR(arguments[1]), loudness.volume, std::clamp(loudness.balance - 0.5f, -1.0f, 1.0f));
}

void PlaySceneMusic(const std::vector<std::string>& arguments)
{
    Loudness loudness;
    // Read before anything is stopped: a refused number leaves the level's music as it was.
    if (!ReadLoudness(arguments, "play music", loudness))
        return;
    // The level's music waits, loaded, for the way back.
    if (WorldState && WorldState->music.Exists())
        WorldState->music.Stop();
    VNState->music.Play(DataFolder + RemoveCR(arguments[1]));
    // Unlike a sound's, this balance is not shifted: 0.5 stays 0.5, and the range is 0 to 1.
    VNState->music.Start(loudness.volume, std::clamp(loudness.balance, 0.0f, 1.0f));
}

void PlaySceneVideo(ScriptEngine& engine, const std::vector<std::string>& arguments)
{
    if (!VNState->PlayVideo(DataFolder + arguments[1]))
        return;
    // CmdPlay set this to true; only a video that started turns it off and holds the script, so a
    // failed one lets the next line run.
    engine.continueRunning = false;
    VNState->ShowVideo();
}
}  // namespace

int32_t CmdSound(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2)
        return NotEnoughParameters("sound");
    if (!InVNState())
        return 0;
    // The name loses its carriage return here as it does in "play sound", so both use the same
    // text.
    VNState->LoadSound(RemoveCR(arguments[0]), DataFolder + RemoveCR(arguments[1]));
    return 1;
}

int32_t CmdPlay(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    // Tested before the word count, so a bare "play" outside a scene returns 0 without the
    // missing-words error.
    if (!InVNState())
        return 0;
    if (arguments.empty())
        return NotEnoughParameters("play");
    const std::string what = RemoveCR(arguments[0]);
    if (what == "sound") {
        if (arguments.size() < 2)
            return NotEnoughParameters("play sound");
        PlaySceneSound(arguments);
    }
    if (what == "music") {
        if (arguments.size() < 2)
            return NotEnoughParameters("play music");
        PlaySceneMusic(arguments);
    }
    if (what == "video") {
        if (arguments.size() < 2)
            return NotEnoughParameters("play video");
        PlaySceneVideo(engine, arguments);
    }
    // Also reached by an unknown word, a refused number and a video that did not start.
    return 1;
}

int32_t CmdStop(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("stop");
    if (!InVNState())
        return 0;
    const std::string what = RemoveCR(arguments[0]);
    if (what == "music") {
        VNState->music.Release();
        VNState->music.path.clear();
    }
    if (what == "sound") {
        if (arguments.size() < 2)
            return NotEnoughParameters("stop sound");
        VNState->StopSound(arguments[1]);
    }
    // Takes no name and does not go through VNState, yet still needs the scene tested above.
    if (what == "sounds")
        StopAllSounds();
    return 1;
}
