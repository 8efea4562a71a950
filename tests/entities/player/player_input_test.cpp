// The player's input controller: wanted speeds, crouching, jumping, weapon choice and the two
// press-once toggles, read through the input state from fake devices.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>

#include "media/sound/sound_manager.h"
#include "player_controls_level.h"

namespace {

using K = sf::Keyboard;

// Feeds made-up keys, buttons and pad states to the input controller and checks what it writes:
// wanted speeds, crouch height, jump velocity, fire and reload requests, the pending weapon and
// the toggles. A test polls the fake devices first and then updates the controller, since the
// controller reads the polled input state. Movement and weapons mostly stand still, because the
// player as a whole is updated in just one loop. A press is made from an empty poll followed by
// one with the key held, as the difference between two polls is what marks it as new.
class PlayerInputTest : public PlayerControlsTest {
protected:
    // One frame of the input controller alone, with exactly these held.
    bool Frame(std::set<int> keys = {}, uint16_t pad = 0, float dt = 0.01f)
    {
        // Whatever is not passed counts as let go, so a bare Frame() also releases the keys of the
        // frame before.
        Poll(std::move(keys), {}, pad);
        return inputController().Update(dt);
    }
};

TEST_F(PlayerInputTest, KeysAndTheLeftStickGiveTheWantedSpeeds)
{
    struct Case {
        const char* what;
        std::set<int> keys;
        int16_t stickX = 0;
        bool keyTurning = false;
        float strafe = 0.0f;
        float forward = 0.0f;
        float turned = 0.0f;  // degrees added to the yaw
        std::function<void(InputState&)> spoil = nullptr;
    };
    const float dt = 0.01f;
    // Full speed is 128 here. A stick at 16384 of 32767 is about half and gives 64, while 6225,
    // about 0.19 of the range, still gives 0. With key turning on, left and right change the yaw
    // by 90 degrees a second, 0.9 for this dt, and neither they nor the stick strafe.
    const Case cases[] = {
        {"forward", {K::W}, 0, false, 0.0f, 128.0f},
        {"forward and backward: the later test wins", {K::W, K::S}, 0, false, 0.0f, -128.0f},
        {"left and right", {K::A, K::D}, 0, false, 128.0f, 0.0f},
        {"stick at half", {}, 16384, false, 64.0f, 0.0f},
        {"stick inside the dead zone", {}, 6225, false, 0.0f, 0.0f},
        {"keys beat the stick", {K::A}, 16384, false, -128.0f, 0.0f},
        {"crouching halves the speed", {K::W, K::LShift}, 0, false, 0.0f, 64.0f},
        {"key turning: left turns", {K::A, K::W}, 16384, true, 0.0f, 128.0f, 90.0f * dt},
        {"key turning: right turns back", {K::D}, 0, true, 0.0f, 0.0f, -90.0f * dt},
        {"no focus", {K::W, K::A}, 0, false, 0.0f, 0.0f, 0.0f, [](InputState& in) { in.hasFocus = false; }},
        {"input blocked", {K::W}, 0, false, 0.0f, 0.0f, 0.0f, [](InputState& in) { in.blockTimer = 0.1f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.map->playerTurn = c.keyTurning;
        // A start other than 0 shows that turning adds to the yaw instead of setting it.
        player().rotation.y = 10.0f;
        devices.pad.leftX = c.stickX;
        Poll(c.keys);
        // The change is made between the poll and the update, so the update is sure to see it.
        if (c.spoil)
            c.spoil(input());
        // Lost focus and blocked input give zero speeds but still return true; the false result
        // belongs to the stopped cases of the next test.
        EXPECT_TRUE(inputController().Update(dt));
        EXPECT_NEAR(player().inputStrafe, c.strafe, 0.01f);
        EXPECT_NEAR(player().inputForward, c.forward, 0.01f);
        EXPECT_FLOAT_EQ(player().rotation.y, 10.0f + c.turned);
        input().hasFocus = true;
        input().blockTimer = 0.0f;
        // The crouching case has lowered the eye a little by now, and the next case must start
        // from a standing player.
        player().height = player().standHeight;
    }

    // -1 is SFML's code for an unknown key, so W has no action bound to it any more and must not
    // move the player.
    gSettings->forward = -1;
    EXPECT_TRUE(Frame({K::W}));
    EXPECT_EQ(player().inputForward, 0.0f) << "an unbound action matches no key";
}

TEST_F(PlayerInputTest, StoppedInputWantsNothing)
{
    struct Case {
        const char* what;
        std::function<void(Player&)> stop;
    };
    const Case cases[] = {
        {"input off", [](Player& p) { p.inputEnabled = false; }},
        {"dead", [](Player& p) { p.health = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().inputEnabled = true;
        player().health = 100;
        // A leftover speed from an earlier frame: the update has to clear it, not merely refrain
        // from writing a new one, or the player would walk on.
        player().inputForward = 5.0f;
        c.stop(player());
        EXPECT_FALSE(Frame({K::W}));
        EXPECT_EQ(player().inputForward, 0.0f);
    }
    player().inputEnabled = true;
    player().health = 100;
    // The hold is set up from both sides, the map's flag and the player's own cutscene flag.
    world.map->sequenceBlocksInput = true;
    player().inCutscene = true;
    player().inputForward = 5.0f;
    EXPECT_FALSE(Frame({K::W}));
    EXPECT_EQ(player().inputForward, 0.0f) << "a sequence that holds the player";
}

TEST_F(PlayerInputTest, CrouchingLowersTheEyeTo25In17Steps164thsAndALowCeilingKeepsItDown)
{
    const float step = 1.0f / 164.0f;
    // The eye moves 164 units a second, so one step is 1 unit: 16 steps take it from 42 to 26 and
    // the 17th to 25.
    for (int frame = 0; frame < 16; ++frame)
        Frame({K::LShift}, 0, step);
    EXPECT_NEAR(player().height, 26.0f, 1e-3f);
    Frame({K::LShift}, 0, step);
    EXPECT_NEAR(player().height, 25.0f, 1e-3f) << "25.2 counts as 25";
    EXPECT_FLOAT_EQ(inputController().speedScale, 0.5f);

    // A ceiling 35 above the feet: no room to stand up after "duck" is let go.
    const sf::Vector3f p = player().position;
    // The crouched eye at 25 fits under 35 but the standing one at 42 does not, so the controller
    // has to look for room before it raises the player.
    auto* ceiling = world.collisionWorld->AddBox(p.x, p.y + 35.0f, p.z, 64.0f, 64.0f, 20.0f, 0, 0.0f, 0.0f);
    for (int frame = 0; frame < 20; ++frame)
        Frame({}, 0, step);
    EXPECT_NEAR(player().height, 25.0f, 1e-3f);
    EXPECT_TRUE(inputController().crouch);

    world.collisionWorld->RemoveFromGrid(ceiling, true);
    // Standing up runs at the same speed as crouching, so the 17 units from 25 to 42 take 17 steps
    // again.
    for (int frame = 0; frame < 17; ++frame)
        Frame({}, 0, step);
    EXPECT_NEAR(player().height, 42.0f, 1e-3f);

    // The pad's right thumb toggles crouching; the "duck" key clears the toggle.
    Frame({}, PadButton::RightThumb);
    EXPECT_TRUE(inputController().crouch);
    // Letting go of the thumb must leave the player crouched; a held-to-crouch button would stand
    // up here.
    Frame({}, 0);
    EXPECT_TRUE(inputController().crouch);
    Frame({K::LShift});
    Frame({});
    EXPECT_FALSE(inputController().crouch);
    gSettings->duckAllowed = false;
    Frame({K::LShift});
    EXPECT_FALSE(inputController().crouch) << "crouching not allowed";
}

TEST_F(PlayerInputTest, AJumpStartsOnlyOnTheGroundAndWhenAllowed)
{
    struct Case {
        const char* what;
        float verticalVelocity;
        bool jumping;
        bool allowed;
        bool jumps;
    };
    // The limit lies between -20 and -21: a small downward speed still counts as standing on the
    // ground, a larger one as falling.
    const Case cases[] = {
        {"standing", 0.0f, false, true, true},      {"falling slowly", -20.0f, false, true, true},
        {"falling", -21.0f, false, true, false},    {"in a jump", 0.0f, true, true, false},
        {"not allowed", 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gSettings->jumpAllowed = c.allowed;
        player().verticalVelocity = c.verticalVelocity;
        player().jumping = c.jumping;
        // Lets go of the Space key held by the case before, so each case begins with a new press.
        Frame();
        Frame({K::Space});
        EXPECT_EQ(inputController().jumped, c.jumps);
        // A refused jump must leave the vertical velocity as it was, so a falling player goes on
        // falling at -21.
        EXPECT_EQ(player().verticalVelocity, c.jumps ? 256.0f : c.verticalVelocity);
    }
}

TEST_F(PlayerInputTest, AnEmptyMagazineAsksForAReloadInsteadOfFiring)
{
    DefineWeapons(2);
    Weapon& gun = player().weapons[0];
    gun.owned = true;
    player().currentWeapon = 0;
    struct Case {
        const char* what;
        int32_t magazine;
        int32_t ammo;
        bool melee;
        std::set<int> buttons;
        std::set<int> keys;
        bool fire;
        bool reload;
    };
    // DefineWeapons gives a magazine of 8, so 3 leaves room to reload and 8 does not. An empty
    // magazine turns the fire button into a reload request if there is ammunition left; with none,
    // neither flag is set. A melee weapon skips the magazine check.
    const Case cases[] = {
        {"fire", 3, 20, false, {0}, {}, true, false},
        {"alternate fire", 3, 20, false, {1}, {}, true, false},
        {"fire with an empty magazine", 0, 20, false, {0}, {}, false, true},
        {"fire with nothing left", 0, 0, false, {0}, {}, false, false},
        {"a melee weapon fires without a magazine", 0, 0, true, {0}, {}, true, false},
        {"the reload key", 3, 20, false, {}, {K::R}, false, true},
        {"the reload key with a full magazine", 8, 20, false, {}, {K::R}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gun.magazine = c.magazine;
        gun.ammo = c.ammo;
        gun.melee = c.melee;
        // The empty poll makes the following one a new press; the controller is updated once,
        // after both.
        Poll();
        Poll(c.keys, c.buttons);
        inputController().Update(0.01f);
        EXPECT_EQ(inputController().fire, c.fire);
        EXPECT_EQ(inputController().reloadRequest, c.reload);
    }
}

TEST_F(PlayerInputTest, NumberKeysChooseASlotAndKeyZeroEmptiesTheHand)
{
    DefineWeapons(3);
    // Slot 1 stays unowned. Number keys count from 1 and slots from 0, so Num2 asks for slot 1 and
    // Num3 for slot 2.
    for (int k : {0, 2})
        player().weapons[static_cast<std::size_t>(k)].owned = true;
    player().currentWeapon = 0;
    player().pendingWeapon = 0;

    Frame({K::Num2});
    EXPECT_EQ(player().pendingWeapon, 0) << "slot 1 is not owned";
    Frame({K::Num3});
    EXPECT_EQ(player().pendingWeapon, 2);
    player().pendingWeapon = 0;
    player().switchDirection = 0;

    Frame({K::Num0});
    EXPECT_EQ(player().pendingWeapon, -1);
    EXPECT_EQ(player().switchDirection, -1);
    // Lowering the weapon takes time and is done by the player's own update, not by the input
    // controller. The limit of 30 frames, 0.6 s, ends the loop even if the hand is never emptied.
    for (int frame = 0; frame < 30 && player().currentWeapon != -1; ++frame) {
        Poll();
        player().Update(0.02f);
    }
    EXPECT_EQ(player().currentWeapon, -1);

    // With a "HOLSTER" state the weapon puts itself away.
    Weapon& gun = player().weapons[0];
    // The same key now takes another path: the weapon's own state plays and holstering is set, so
    // switchDirection is 0 where it was -1 above.
    gun.AddState("HOLSTER", {StateFrame{1, 10.0f}}, "IDLE", false);
    player().currentWeapon = 0;
    player().pendingWeapon = 0;
    gun.SetState("IDLE", true, false);
    Frame();
    Frame({K::Num0});
    EXPECT_TRUE(player().holstering);
    EXPECT_EQ(player().switchDirection, 0);
    EXPECT_EQ(gun.currentState->name, "HOLSTER");
}

TEST_F(PlayerInputTest, CyclingSkipsUnownedSlotsWrapsAndWaitsForIdleAndTheCooldown)
{
    DefineWeapons(5);
    player().weapons[3].owned = true;
    // The wheel value is written after the poll and right before the update. The dt matters as
    // well, since it is what runs down the cooldown between two steps.
    auto notch = [this](float wheel, uint16_t pad = 0, float dt = 0.01f) {
        Poll({}, {}, pad);
        input().wheelDelta = wheel;
        inputController().Update(dt);
    };

    notch(1.0f);
    EXPECT_EQ(player().cycleIndex, 3);
    EXPECT_EQ(player().pendingWeapon, 3);

    // With only slot 3 owned, a step from 3 goes round all the others and comes back to it.
    player().currentWeapon = 3;
    player().weapons[3].SetState("IDLE", true, false);
    // 0.3 s is longer than the 0.25 s cooldown, so the step is really taken: the search goes down
    // from 3, wraps from 0 to the top slot and finds no other owned one.
    notch(-1.0f, 0, 0.3f);
    EXPECT_EQ(player().cycleIndex, 3);
    EXPECT_EQ(player().pendingWeapon, 3);

    // Slot 1 too: a step while firing is dropped, not kept for later.
    player().weapons[1].owned = true;
    // The weapon in hand decides whether a step is accepted. Only its state is changed here; slot
    // 1 is owned and the cooldown has passed, so nothing else can hold the step back.
    player().weapons[3].SetState("ATTACK", true, false);
    notch(-1.0f, 0, 0.3f);
    EXPECT_EQ(player().cycleIndex, 3);
    player().weapons[3].SetState("IDLE", true, false);
    notch(0.0f, 0, 0.3f);
    EXPECT_EQ(player().cycleIndex, 3) << "nothing queued";
    // From 3 the search passes the unowned slot 2 and stops at 1. A short dt is enough because the
    // idle frames before it have used up the cooldown.
    notch(0.0f, PadButton::DpadLeft);
    EXPECT_EQ(player().cycleIndex, 1) << "the d-pad steps too";
    EXPECT_EQ(player().pendingWeapon, 1);
    notch(1.0f, 0, 0.2f);
    EXPECT_EQ(player().cycleIndex, 1) << "within 0.25 s of the last step";
    // 0.2 + 0.06 = 0.26 s since the last step, just past the 0.25 s.
    notch(1.0f, 0, 0.06f);
    EXPECT_EQ(player().cycleIndex, 3);
}

TEST_F(PlayerInputTest, CyclingWithoutWeaponDefinitionsTouchesNoSlot)
{
    // With no owned slot to land on, the search has to end by itself in both directions. The 0.3 s
    // update rules out the cooldown as the reason that nothing moves.
    for (float wheel : {1.0f, -1.0f}) {
        Poll();
        input().wheelDelta = wheel;
        inputController().Update(0.3f);
        EXPECT_EQ(player().cycleIndex, 0);
        EXPECT_EQ(player().pendingWeapon, 0);
    }
}

TEST_F(PlayerInputTest, HoldingTheFlashlightOrAutomapKeyTogglesOnce)
{
    struct Case {
        const char* what;
        std::set<int> keys;
        uint16_t pad;
        std::function<void(bool)> allow;
        std::function<bool()> state;
        uint64_t clicks;  // sounds per toggle
    };
    const Case cases[] = {
        {"flashlight key",
         {K::F},
         0,
         [](bool on) { gSettings->flashlightAllowed = on; },
         [this] { return player().flashlightOn; },
         1},
        {"pad Y",
         {},
         PadButton::Y,
         [](bool on) { gSettings->flashlightAllowed = on; },
         [this] { return player().flashlightOn; },
         1},
        {"automap key",
         {K::Tab},
         0,
         [](bool on) { gSettings->automapAllowed = on; },
         [this] { return world.map->automapVisible; },
         0},
        {"pad back",
         {},
         PadButton::Back,
         [](bool on) { gSettings->automapAllowed = on; },
         [this] { return world.map->automapVisible; },
         0},
    };
    // The player's own sound is released before its handle is overwritten by the test's click.
    ReleaseSound(player().flashlightSound);
    player().flashlightSound = LoadSound(WriteTone("click.wav", {1, 44100, 100}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().flashlightOn = false;
        world.map->automapVisible = false;
        c.allow(true);
        const SoundId before = NextSoundId;
        Frame();
        // An even number of held frames: toggling on each of them would end switched off again, so
        // the check below tells one toggle from four.
        for (int frame = 0; frame < 4; ++frame)
            Frame(c.keys, c.pad);
        EXPECT_TRUE(c.state());
        Frame();
        Frame(c.keys, c.pad);
        EXPECT_FALSE(c.state()) << "a new press toggles back";
        // Two toggles have happened by now, on and off, so the flashlight has started two sounds
        // and the automap none.
        EXPECT_EQ(NextSoundId, before + 2 * c.clicks);

        c.allow(false);
        Frame();
        Frame(c.keys, c.pad);
        EXPECT_FALSE(c.state()) << "not allowed by the game";
    }
    // The pad case above left the flashlight forbidden. Allowing it again makes the lock the one
    // thing that can stop the key.
    gSettings->flashlightAllowed = true;
    player().flashlightLocked = true;
    Frame();
    Frame({K::F});
    EXPECT_FALSE(player().flashlightOn) << "locked";
}

}  // namespace
