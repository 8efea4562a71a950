/*
 * Turns the value expression of a SETVAR action into the text to store. FrameValue tries the forms
 * in a fixed order and the first match wins: a random number, a function call, a reading of the
 * object or player, a variable, and last the text unchanged. The order matters because the random
 * and reading forms match a word anywhere in the text, while functions and variables must stand at
 * its start. Calculated numbers go through Number, so they share one text form. PlayerVisibleFrom
 * serves the visibility reading and can also be called on its own.
 */
#include "entities/frame_values.h"

#include <cmath>
#include <string_view>

#include "core/math/random_percent.h"
#include "core/text/char_filters.h"
#include "core/text/tokenize.h"
#include "core/vars/numbers.h"
#include "entities/entity.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "script/evaluate_number.h"
#include "world/collision/collision_world.h"
#include "entities/player/player.h"

namespace {

// Uses the same FloatToText setting as the arithmetic in Entity::ExecuteGenericAction, so stored
// values agree with the text comparison of JUMPIFEQUALS.
std::string Number(float value)
{
    return FloatToText(value, 10);
}

// The words of a comma list, copied out of the tokenizer's shared buffers; missing words empty.
std::vector<std::string> CommaWords(std::string_view text, int wanted)
{
    const Tokens words = Tokenize(text, ',');
    std::vector<std::string> copies;
    for (int i = 0; i < wanted; ++i)
        copies.push_back(words[i]);
    return copies;
}

// "RANDOM(10,20)" splits into "RANDOM(10" and "20)", which are trimmed to 10 and 20. The prefix is
// cut by counting characters, so the expression has to begin with it.
std::string RandomValue(const std::string& text)
{
    const std::vector<std::string> words = CommaWords(text, 2);
    // The first word without its "RANDOM(" prefix; no number is there when the word is that short.
    const std::string low = words[0].size() > 7 ? words[0].substr(7) : std::string();
    // The bounds are converted directly, not evaluated, so they must be written as numbers rather
    // than variables.
    const double a = TextToFloat(low);
    const double b = TextToFloat(RemoveChar(words[1], ')'));
    const double r = RandomPercent();
    // A roll of 50 between 10 and 20 gives 15. Rounding goes down, not toward zero: the same roll
    // between -5 and 0 gives -2.5, stored as -3.
    return Number(static_cast<float>(std::floor(a + (b - a) * 0.01 * r)));
}

enum class Function { Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Power, Sqrt, Abs, Floor, Ceil, Clamp, Min, Max, Round };

struct FunctionName {
    std::string_view name;
    Function function;
    // How many values FunctionValue reads; at most 3, the size of its array.
    int arguments;
};

// The opening bracket is part of each name, so no name is the start of another ("ATAN(" does not
// match "ATAN2(1,1)") and the order of the rows does not matter.
constexpr FunctionName kFunctions[] = {
    {"SIN(", Function::Sin, 1},     {"COS(", Function::Cos, 1},     {"TAN(", Function::Tan, 1},
    {"ASIN(", Function::Asin, 1},   {"ACOS(", Function::Acos, 1},   {"ATAN(", Function::Atan, 1},
    {"ATAN2(", Function::Atan2, 2}, {"POWER(", Function::Power, 2}, {"SQRT(", Function::Sqrt, 1},
    {"ABS(", Function::Abs, 1},     {"FLOOR(", Function::Floor, 1}, {"CEIL(", Function::Ceil, 1},
    {"CLAMP(", Function::Clamp, 3}, {"MIN(", Function::Min, 2},     {"MAX(", Function::Max, 2},
    {"ROUND(", Function::Round, 1},
};

// Reads only as many values as the function's table row announces. Angles are radians, as in the
// standard library: SIN(90) is about 0.894, not 1.
float Apply(Function function, const float* v)
{
    switch (function) {
        case Function::Sin:
            return std::sin(v[0]);
        case Function::Cos:
            return std::cos(v[0]);
        case Function::Tan:
            return std::tan(v[0]);
        case Function::Asin:
            return std::asin(v[0]);
        case Function::Acos:
            return std::acos(v[0]);
        case Function::Atan:
            return std::atan(v[0]);
        case Function::Atan2:
            return std::atan2(v[0], v[1]);
        case Function::Power:
            return std::pow(v[0], v[1]);
        case Function::Sqrt:
            return std::sqrt(v[0]);
        case Function::Abs:
            return std::fabs(v[0]);
        case Function::Floor:
            return std::floor(v[0]);
        case Function::Ceil:
            return std::ceil(v[0]);
        case Function::Clamp:
            // The upper bound wins when the bounds cross, as in the CLAMP action.
            return std::min(std::max(v[0], v[1]), v[2]);
        case Function::Min:
            return std::min(v[0], v[1]);
        case Function::Max:
            return std::max(v[0], v[1]);
        case Function::Round:
            return std::round(v[0]);
    }
    return 0.0f;
}

// The function's value when `text` starts with one of the names; false otherwise.
bool FunctionValue(Entity& entity, const std::string& text, std::string& value)
{
    for (const FunctionName& f : kFunctions) {
        // Searching backwards from position 0 can only match at the start, so a function name
        // further inside the text is not taken.
        if (text.rfind(f.name, 0) != 0)
            continue;
        // The name and the closing bracket cut off; "SIN(" alone leaves nothing.
        const std::size_t inner = text.size() > f.name.size() ? text.size() - f.name.size() - 1 : 0;
        // "SIN(0.5)" has 8 characters, 4 of them the name, so the 3 of "0.5" are kept. The last
        // character is dropped unread; the text is expected to end with the bracket.
        const std::string argument = text.substr(f.name.size(), inner);
        float v[3] = {0.0f, 0.0f, 0.0f};
        // A single argument goes to the evaluator whole, without being split at commas.
        if (f.arguments == 1) {
            v[0] = EvaluateNumber(&entity.variables, argument);
        } else {
            const std::vector<std::string> words = CommaWords(argument, f.arguments);
            for (int i = 0; i < f.arguments; ++i)
                v[i] = EvaluateNumber(&entity.variables, words[static_cast<std::size_t>(i)]);
        }
        value = Number(Apply(f.function, v));
        return true;
    }
    return false;
}


// A weapon reads the health of the player who holds it.
const Entity& HealthHolder(const Entity& entity)
{
    const Player* player = RunningPlayer();
    // The && binds before the ?:, so a weapon with no running player falls back to its own health.
    return entity.kind == EntityKind::kWeapon && player ? *player : entity;
}

bool ReadingValue(Entity& entity, const std::string& text, const std::string& range, std::string& value)
{
    const auto has = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    const Player* player = RunningPlayer();
    // These are substring tests, so longer words must come before the ones they contain: MAXHP
    // before HP and MAGAMMO before AMMO. Swapped, MAXHP would read the current health. Without a
    // running player the player readings give 0.
    if (has("LASTDAMAGE"))
        value = Number(static_cast<float>(entity.lastDamage));
    else if (has("MAXHP"))
        value = Number(static_cast<float>(HealthHolder(entity).maxHealth));
    else if (has("HP"))
        value = Number(static_cast<float>(HealthHolder(entity).health));
    else if (has("PLAYERWEAPON"))
        value = Number(player ? static_cast<float>(player->cycleIndex) : 0.0f);
    else if (has("PLAYERDISTANCE"))
        value = Number(player ? Distance({entity.position.x, entity.position.y, -entity.position.z}, player->position)
                              : 0.0f);
    else if (has("PLAYERVISIBLE"))
        value.assign(1, PlayerVisibleFrom(entity, TextToFloat(range)) ? '1' : '0');
    else if (has("MAGAMMO"))
        value = Number(WeaponInHand(player) ? static_cast<float>(WeaponInHand(player)->magazine) : 0.0f);
    else if (has("AMMO"))
        value = Number(WeaponInHand(player) ? static_cast<float>(WeaponInHand(player)->ammo) : 0.0f);
    else
        return false;
    return true;
}

}  // namespace

// The cheap distance test comes before the ray cast. Without a collision world, distance alone
// decides.
bool PlayerVisibleFrom(Entity& entity, float range)
{
    const Player* player = RunningPlayer();
    CollisionWorld* world = RunningCollisionWorld();
    if (!player)
        return false;
    // The entity's z is negated to match the player's coordinates. The eye sits at three quarters
    // of the height: 48 above the base for a height of 64.
    const sf::Vector3f eye(entity.position.x, entity.position.y + 0.75f * entity.height, -entity.position.z);
    const sf::Vector3f playerEye = player->position + sf::Vector3f(0.0f, player->height, 0.0f);
    if (range == 0.0f)
        range = FarPlaneDistance();
    // The player must be strictly nearer than the range; written this way, a range that is not a
    // number also counts as not visible.
    if (!(range > Distance(eye, playerEye)))
        return false;
    if (!world)
        return true;
    // The object's own shape must not hide the player from it: the collision world does not read
    // the solid flag, so the shape is also left out of the cast.
    const SolidCleared cleared(entity);
    // Only map geometry and decorations are passed as groups to test, so a hit means that
    // something blocks the line to the player.
    const CollisionRayHit hit = world->RayCast(eye, playerEye, 0.0f, Collision::kGroupMapGeometry,
                                               Collision::kGroupDecorations, -1, -1, false, -1, entity.shape);
    return !hit.hit;
}

std::string FrameValue(Entity& entity, const std::string& text, const std::string& range)
{
    if (text.find("RANDOM") != std::string::npos)
        return RandomValue(text);
    std::string value;
    // Must come before the readings: a call whose argument contains "HP" would otherwise be
    // replaced by a health reading.
    if (FunctionValue(entity, text, value))
        return value;
    if (ReadingValue(entity, text, range, value))
        return value;
    // Only a leading $ triggers evaluation; a text such as "1+2" is stored as it stands.
    if (!text.empty() && text[0] == '$')
        return Number(EvaluateNumber(&entity.variables, text));
    return text;
}
