// The frame actions every object understands: variables and arithmetic on them, jumps to other
// states, sounds, the player's and the camera's speeds and heads-up images.
#include <algorithm>
#include <cmath>

#include "core/math/saturating_int.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "entities/entity.h"
#include "entities/frame_values.h"
#include "entities/object_sound.h"
#include "entities/running_level.h"
#include "script/evaluate_number.h"
#include "script/script_engine.h"
#include "entities/player/player.h"

namespace {

// Compared as plain text: OptionalNumber and CAMSPEED test for it first, so there the marker is
// not evaluated as an expression.
const std::string kDefault = "__DEFAULT__";

// An amount the reader padded (or that is missing) stands for `fallback`.
float OptionalNumber(Entity& entity, const FrameAction& action, std::size_t index, float fallback)
{
    if (!action.HasParam(index) || action.Param(index) == kDefault)
        return fallback;
    return EvaluateNumber(&entity.variables, action.Param(index));
}

}  // namespace

// Returns true only when a jump has changed the state through SetState; each other path returns
// false, an unknown opcode included, so false does not tell the caller whether the action was
// handled. In the arithmetic and most jumps p0 names the variable, p1 is the operand and p2 the
// second bound or the target state.
bool Entity::ExecuteGenericAction(const FrameAction& action)
{
    VariableTable* locals = &variables;
    const std::string& p0 = action.Param(0);
    const std::string& p1 = action.Param(1);
    const std::string& p2 = action.Param(2);
    // Variables are held as text, so each calculation reads the text, converts it to a float and
    // writes text back through store.
    const auto number = [&]() { return TextToFloat(GetVariable(locals, p0)); };
    const auto store = [&](float value) { SetVariable(locals, p0, FloatToText(value, 10)); };
    const auto evaluate = [&](const std::string& text) { return EvaluateNumber(locals, text); };
    const auto jump = [&](const std::string& target) {
        SetState(target, true, false);
        return true;
    };

    switch (action.opcode) {
        case ActionOpcode::SETVAR:
            SetVariable(locals, p0, FrameValue(*this, p1, p2));
            return false;
        // A variable holding 5 becomes 6 without an amount and 7.5 with the amount 2.5; DECREMENT
        // mirrors this.
        case ActionOpcode::INCREMENT:
            store(number() + OptionalNumber(*this, action, 1, 1.0f));
            return false;
        case ActionOpcode::DECREMENT:
            store(number() - OptionalNumber(*this, action, 1, 1.0f));
            return false;
        case ActionOpcode::MULTIPLY:
            store(number() * evaluate(p1));
            return false;
        // A zero divisor leaves the number as it was: 10 by 4 stores 2.5, 10 by 0 stores 10.
        case ActionOpcode::DIVIDE: {
            const float value = number();
            const float divisor = evaluate(p1);
            store(divisor == 0.0f ? value : value / divisor);
            return false;
        }
        // The result keeps the sign of the variable, as std::fmod does: -7 by 3 gives -1, not 2.
        case ActionOpcode::MODULO: {
            const float value = number();
            store(std::fmod(value, evaluate(p1)));
            return false;
        }
        // The upper bound is applied last and so wins when the bounds cross: 5 with low 10 and
        // high 3 is first raised to 10, then cut to 3.
        case ActionOpcode::CLAMP: {
            const float value = number();
            const float low = evaluate(p1);
            store(std::min(std::max(value, low), evaluate(p2)));
            return false;
        }
        // One match out of three is enough: the operand's number written as text, the two as
        // numbers, or the two raw texts. "1.0" matches "1" as a number, while a word such as
        // "open" can match itself as text.
        case ActionOpcode::JUMPIFEQUALS: {
            const std::string text = GetVariable(locals, p0);
            const float value = evaluate(p1);
            if (text == FloatToText(value, 10) || TextToFloat(text) == value || text == p1)
                return jump(p2);
            return false;
        }
        // Jumps only when both the text and the number differ; equal texts end the test before the
        // operand is evaluated.
        case ActionOpcode::JUMPIFNEQUALS: {
            const std::string text = GetVariable(locals, p0);
            if (text != p1 && TextToFloat(text) != evaluate(p1))
                return jump(p2);
            return false;
        }
        // The four ordering jumps compare numbers only, with no text match. For 5 against 5 this
        // one and JUMPIFLEQUALS jump, JUMPIFGREATER and JUMPIFLESS do not.
        case ActionOpcode::JUMPIFGEQUALS: {
            const float value = number();
            return value >= evaluate(p1) ? jump(p2) : false;
        }
        case ActionOpcode::JUMPIFLEQUALS: {
            const float value = number();
            return value <= evaluate(p1) ? jump(p2) : false;
        }
        case ActionOpcode::JUMPIFGREATER: {
            const float value = number();
            return value > evaluate(p1) ? jump(p2) : false;
        }
        case ActionOpcode::JUMPIFLESS: {
            const float value = number();
            return value < evaluate(p1) ? jump(p2) : false;
        }
        // Here p0 is a share of the maximum health, not points, and the target is p1. With 0.5 and
        // a maximum of 100, health 40 jumps and health 50 does not. The casts matter, since
        // integer division would give 0 for nearly every wounded object.
        case ActionOpcode::JUMPIFHPLESS:
            if (evaluate(p0) > static_cast<float>(health) / static_cast<float>(maxHealth))
                return jump(p1);
            return false;
        case ActionOpcode::SOUND:
        case ActionOpcode::SOUNDANDATTACK:
            PlayFrameSound(action);
            return false;
        // Stops each sound that PlayFrameSound filed under this index, not just the latest. The
        // lookup uses find so that an index never played gets no empty entry.
        case ActionOpcode::STOPSOUND: {
            const int32_t index = SaturatingInt32(evaluate(p0));
            if (index < 0 || static_cast<std::size_t>(index) >= sounds.size())
                return false;
            const auto kept = soundIds.find(index);
            if (kept != soundIds.end())
                for (SoundId soundId : kept->second)
                    StopSoundById(soundId);
            return false;
        }
        case ActionOpcode::PLAYERSPEED:
            if (Player* player = RunningPlayer())
                player->speedFactor = evaluate(p0);
            return false;
        // Writes the shared settings rather than the entity, so the speed stays when this object
        // changes state. A padded p1 repeats the first value: "2" alone sets both axes to 2.
        case ActionOpcode::CAMSPEED:
            if (gSettings) {
                gSettings->lookSpeedX = evaluate(p0);
                gSettings->lookSpeedY = p1 == kDefault ? gSettings->lookSpeedX : evaluate(p1);
            }
            return false;
        // The script command gets the word "image" followed by all the frame's parameters as
        // written, without evaluating them here.
        case ActionOpcode::HUDIMG:
            if (gScriptEngine && action.frame) {
                std::vector<std::string> arguments{"image"};
                arguments.insert(arguments.end(), action.frame->params.begin(), action.frame->params.end());
                gScriptEngine->Execute("hud", arguments);
            }
            return false;
        default:
            return false;
    }
}

// The parameters are, in order, sound index, loop, minimum distance, rolloff and directional
// attenuation. An index outside the object's sound list plays nothing.
void Entity::PlayFrameSound(const FrameAction& action)
{
    const int32_t index = SaturatingInt32(EvaluateNumber(&variables, action.Param(0)));
    if (index < 0 || static_cast<std::size_t>(index) >= sounds.size())
        return;
    ObjectSoundOptions options;
    // A text test: only exactly "1" loops, so "1.0" or a variable name plays the sound once.
    options.loop = action.Param(1) == "1";
    options.minDistance = OptionalNumber(*this, action, 2, 256.0f);
    options.rolloff = OptionalNumber(*this, action, 3, 0.5f);
    // The fallback here is 1.0, not the 0.9 that ObjectSoundOptions starts with.
    options.directionalAttenuation = OptionalNumber(*this, action, 4, 1.0f);
    // A weapon's sounds play at the listener.
    const sf::Vector3f where = kind == EntityKind::kWeapon ? sf::Vector3f() : position;
    const SoundId started = PlayObjectSound(sounds[static_cast<std::size_t>(index)], where, options);
    // Leaving here keeps the 0 of a failed start out of the list that STOPSOUND walks.
    if (started == 0)
        return;
    // Only the ids still playing are worth stopping later; the rest would pile up all level long.
    std::vector<SoundId>& ids = soundIds[index];
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](SoundId id) { return !IsSoundIdValid(id); }), ids.end());
    ids.push_back(started);
}
