#include "entities/weapon/weapon.h"

#include <utility>

namespace {

StateFrame Frame(int32_t image, float rate, ActionOpcode opcode = ActionOpcode::NONE, const char* firstParam = "0")
{
    StateFrame frame;
    frame.image = image;
    frame.rate = rate;
    frame.opcode = opcode;
    frame.params = {firstParam, "0", "0"};
    return frame;
}

StateFrame Lowered(StateFrame frame)
{
    frame.viewOffset[1] = 200.0f;
    return frame;
}

}  // namespace

Weapon::Weapon()
{
    kind = EntityKind::kWeapon;
    using Op = ActionOpcode;

    AddStateRange(1, 1, 4, true, "IDLE", "");
    states.back().frames[0].opcode = Op::READY;

    // Images 2 to 7 at one frame a second; the player's set-up replaces the rate by the
    // definition's fire rate.
    AddState("ATTACK",
             {Frame(2, 1), Frame(3, 1, Op::SOUNDANDATTACK), Frame(4, 1, Op::MUZZLEFLASH), Frame(5, 1, Op::READY),
              Frame(6, 1), Frame(7, 1), Frame(1, 4), Frame(1, 4)},
             "IDLE", false);

    // The weapon dips out of view while the magazine is refilled; the third frame's rate becomes
    // the definition's reload speed.
    AddState(
        "RELOAD",
        {Frame(1, 0), Frame(1, 5), Lowered(Frame(1, 5)), Lowered(Frame(1, 5, Op::RELOAD)), Frame(1, 5, Op::SOUND, "1")},
        "IDLE", false);

    SetState("IDLE", false, false);
}
