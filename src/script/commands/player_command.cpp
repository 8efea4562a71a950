/*
 * Carries out "player" lines through one table: CmdPlayer finds the row for the first word, checks
 * the row's least word count, bundles the engine, level, player, settings and words into a Context
 * and calls the row's action. Small changes sit in the table as lambdas, longer ones go to named
 * functions or to the shared parts. Values land in the player, the level, gSettings or the global
 * PlayerStartValues, so not every change stays with the player.
 */
#include "script/commands/player_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/math/saturating_int.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/player_command_parts.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {

struct Context {
    ScriptEngine& engine;
    Map& level;
    Player& player;
    Settings& settings;
    const std::vector<std::string>& words;
};

using Action = void (*)(Context&);

// An action may index words up to leastWords - 1 unchecked: 4 for "position" makes words[3] the
// last one sure to exist. One that needs more, as SetHeight does, counts again itself.
struct SubCommand {
    const char* word;
    std::size_t leastWords;  // the sub-command word included
    Action action;
};

float Number(const std::string& word)
{
    return TextToFloat(word);
}

// On for any whole number but 0: "0.5" is off, "-0.5" on.
bool Switch(const std::string& word)
{
    return PlayerWhole(word) != 0;
}

// Adds in 64 bits and clamps after, so that 2147483647 plus 10 stays 2147483647 instead of
// overflowing.
int32_t Sum(int32_t value, int64_t change)
{
    return ClampedInt32(static_cast<int64_t>(value) + change);
}

// Walking speed to bob rate: 128 units a second bob at the factor of "Player.dat".
float BobRate(float speed)
{
    return speed * 0.0078125f * PlayerStartValues.speedMultiplier;
}

// A value the player keeps, refused when it is not finite (a script's 0/0): a saved game could not
// hold it.
void SetFinite(float& value, const std::string& word, const char* sub)
{
    const float number = Number(word);
    if (AllFinite({number}, std::string("player ") + sub))
        value = number;
}

// Sets the speed in both places that hold it, the player and its movement controller; without a
// controller of that type only the player's changes. It also overwrites the bob rate, so a
// "bobspeed" meant to differ must come after "speed".
void SetSpeed(Context& c)
{
    c.player.moveSpeed = static_cast<float>(PlayerWhole(c.words[1]));
    PlayerStartValues.speedFactor = BobRate(c.player.moveSpeed);
    if (auto* movement = dynamic_cast<PlayerMovementController*>(c.player.GetController("PLAYERMOVEMENT")))
        movement->maxSpeed = c.player.moveSpeed;
}

void SetBobSpeed(Context& c)
{
    const float speed = c.words[1] == "default" ? c.player.moveSpeed : Number(c.words[1]);
    if (AllFinite({speed}, "player bobspeed"))
        PlayerStartValues.speedFactor = BobRate(speed);
}

void SetCamSpeed(Context& c)
{
    const float x = Number(c.words[1]);
    const float y = c.words.size() > 2 ? Number(c.words[2]) : x;
    // Both numbers are checked before either is stored, so a bad second one leaves the first axis
    // unchanged too.
    if (!AllFinite({x, y}, "player camspeed"))
        return;
    c.settings.lookSpeedX = x;
    c.settings.lookSpeedY = y;
}

void SetWalkHeight(Context& c, const std::string& word, const char* sub)
{
    SetFinite(c.settings.eyeHeight, word, sub);
    // Copied even after a refusal, when eyeHeight still holds its former value, so the two heights
    // agree afterwards.
    c.player.standHeight = c.settings.eyeHeight;
}

void SetHeight(Context& c)
{
    const std::string& which = c.words[1];
    if (which != "walk" && which != "crouch")
        return;
    if (c.words.size() < 3) {
        NotEnoughParameters("player height " + which);
        return;
    }
    if (which == "walk")
        SetWalkHeight(c, c.words[2], "height walk");
    else
        SetFinite(c.settings.duckEyeHeight, c.words[2], "height crouch");
}

// Rows are tried from the top and matched by the whole word. "sethp" is capped by the maximum of
// the moment: with a maximum of 100, "sethp 150" gives 100, so "setmaxhp" has to come first; the
// same holds for armour.
const SubCommand kSubCommands[] = {
    {"retro", 2, [](Context& c) { c.level.playerRetro = Switch(c.words[1]); }},
    {"turn", 2, [](Context& c) { c.level.playerTurn = Switch(c.words[1]); }},
    {"steps", 2, [](Context& c) { c.level.playerSteps = Switch(c.words[1]); }},
    {"pick", 2, [](Context& c) { c.settings.pickupsNeedUse = Switch(c.words[1]); }},
    {"hurt", 2, [](Context& c) { c.player.TakeDamage(PlayerWhole(c.words[1]), false); }},
    {"heal", 2, [](Context& c) { c.player.AddHealth(PlayerWhole(c.words[1])); }},
    {"speed", 2, SetSpeed},
    {"bobspeed", 2, SetBobSpeed},
    {"jumpheight", 2, [](Context& c) { SetFinite(c.player.jumpSpeed, c.words[1], "jumpheight"); }},
    {"zoom", 2, [](Context& c) { SetFinite(c.player.zoom, c.words[1], "zoom"); }},
    {"camspeed", 2, SetCamSpeed},
    {"position", 4, [](Context& c) { MovePlayer(c.player, c.words); }},
    {"teleport", 4, [](Context& c) { MovePlayer(c.player, c.words); }},
    {"move", 4, [](Context& c) { MovePlayer(c.player, c.words); }},
    {"rotation", 3, [](Context& c) { TurnPlayer(c.player, c.words); }},
    {"weapon", 2, [](Context& c) { ArmPlayer(c.player, c.words); }},
    {"canjump", 2, [](Context& c) { c.settings.jumpAllowed = Switch(c.words[1]); }},
    {"cancrouch", 2, [](Context& c) { c.settings.duckAllowed = Switch(c.words[1]); }},
    {"height", 2, SetHeight},
    {"walkheight", 2, [](Context& c) { SetWalkHeight(c, c.words[1], "walkheight"); }},
    {"crouchheight", 2, [](Context& c) { SetFinite(c.settings.duckEyeHeight, c.words[1], "crouchheight"); }},
    {"sethp", 2, [](Context& c) { c.player.health = std::min(PlayerWhole(c.words[1]), c.player.maxHealth); }},
    {"setmaxhp", 2, [](Context& c) { c.player.maxHealth = PlayerWhole(c.words[1]); }},
    {"givearmour", 2,
     [](Context& c) { c.player.armour = std::min(Sum(c.player.armour, PlayerWhole(c.words[1])), c.player.maxArmour); }},
    {"takearmour", 2,
     [](Context& c) {
         // Widened before the sign is turned, as the negative of -2147483648 does not fit in 32
         // bits. Taking 30 from an armour of 20 gives -10, held at 0.
         c.player.armour = std::max(Sum(c.player.armour, -static_cast<int64_t>(PlayerWhole(c.words[1]))), 0);
     }},
    {"setarmour", 2, [](Context& c) { c.player.armour = std::min(PlayerWhole(c.words[1]), c.player.maxArmour); }},
    {"setmaxarmour", 2, [](Context& c) { c.player.maxArmour = PlayerWhole(c.words[1]); }},
    {"check", 2, [](Context& c) { CheckPlayer(c.engine, c.level, c.player, c.words); }},
    {"velocity", 2, [](Context& c) { PushPlayer(c.player, c.words); }},
};

}  // namespace

int32_t PlayerWhole(const std::string& word)
{
    return TextToInt(word);
}

int32_t CmdPlayer(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    Map* level = RunningLevel();
    if (!level)
        return 0;
    // Comes before the checks of words and player, so a line issued before the level is built is
    // put off rather than refused or lost for want of a player.
    if (DeferUntilLevelBuilt("player", arguments))
        return 1;
    if (arguments.empty())
        return NotEnoughParameters("player");
    if (!level->player || !gSettings)
        return 1;
    for (const SubCommand& sub : kSubCommands) {
        if (arguments[0] != sub.word)
            continue;
        if (arguments.size() < sub.leastWords)
            return NotEnoughParameters(std::string("player ") + sub.word);
        Context context{engine, *level, *level->player, *gSettings, arguments};
        sub.action(context);
        return 1;
    }
    return 1;
}
