// The player's frame: death and restart, the death drop, the cheat keys and the wall sweep.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "player_controls_level.h"

namespace {

// Runs single player updates on a small level and checks what each leaves in the health, the
// transition request, the death view, the position and the settings. A test writes the starting
// state straight into the player, polls the input, calls Update with a chosen time step and reads
// the fields back. Where a key press matters, an empty poll comes first, so that the keys of the
// next poll count as newly pressed.
class PlayerUpdateTest : public PlayerControlsTest {
protected:
    // Only the death sound test attaches this record to the map, to offer a level sound in place
    // of the player's own.
    MapInfo info;
};

TEST_F(PlayerUpdateTest, ADeadPlayerReadsZeroAndTheUseKeyFireOrAPadButtonRestartsOnce)
{
    struct Case {
        const char* what;
        std::set<int> keys;
        std::set<int> buttons;
        uint16_t pad;
        bool restarts;
    };
    const Case cases[] = {
        {"nothing pressed", {}, {}, 0, false},         {"another key", {sf::Keyboard::Q}, {}, 0, false},
        {"the right mouse button", {}, {1}, 0, false}, {"use", {gSettings->use}, {}, 0, true},
        {"fire", {}, {gSettings->fire}, 0, true},      {"pad A", {}, {}, 0x1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.transitionTarget = 0;
        // Below zero on purpose: the update has to bring it back to exactly 0.
        player().health = -3;
        // Releases what the previous case held; without it a key used twice in a row would not
        // count as pressed again.
        Poll();
        Poll(c.keys, c.buttons, c.pad);
        player().Update(0.01f);
        EXPECT_EQ(player().health, 0);
        // 3 is the restart request; 0, set above, means that nothing was asked for.
        EXPECT_EQ(world.transitionTarget, c.restarts ? 3 : 0);

        // Pressed again while the restart is pending: no second request.
        world.transitionArgument = "pending";
        Poll();
        Poll(c.keys, c.buttons, c.pad);
        player().Update(0.01f);
        EXPECT_EQ(world.transitionArgument, "pending");
    }
}

TEST_F(PlayerUpdateTest, TheDeadViewDropsTo24AboveTheFeetAndTheDeathSoundPlaysOnce)
{
    world.map->mapInfo = &info;
    struct Case {
        const char* what;
        bool levelSound;
        // Length of the expected sound in frames. The two files differ only in length, so it tells
        // which one was played.
        uint64_t played;
    };
    for (const Case& c : {Case{"the player's own", false, 1000}, Case{"the level's own", true, 2000}}) {
        SCOPED_TRACE(c.what);
        ReleaseSound(player().deathSound);
        player().deathSound = LoadSound(WriteTone("death.wav", {1, 44100, 1000}));
        // A handle in entry 4 takes the place of the player's own death sound; null leaves the
        // player's own in use.
        info.levelSoundHandles[4] = c.levelSound ? LoadSound(WriteTone("level_death.wav", {1, 44100, 2000})) : nullptr;
        player().health = 0;
        player().deathDrop = 0.0f;
        player().weaponBobY = 0.0f;
        player().height = 42.0f;
        // Read after both loads: the next sound played takes this id, which the checks below look
        // up.
        const SoundId before = NextSoundId;
        // Eight steps of 1/32 s make 0.25 s, and 16 units down in that time is 64 a second. The
        // ninth step reaches 24 - 42 = -18, where the drop stops.
        for (int frame = 0; frame < 8; ++frame)
            player().Update(0.03125f);
        EXPECT_FLOAT_EQ(player().deathDrop, -16.0f);
        player().Update(0.03125f);
        EXPECT_FLOAT_EQ(player().deathDrop, -18.0f) << "at 0.28125 s";
        player().Update(0.03125f);
        EXPECT_FLOAT_EQ(player().deathDrop, -18.0f);
        // The weapon has no such stop here: ten steps of 1/32 s at 100 units a second give 31.25.
        EXPECT_FLOAT_EQ(player().weaponBobY, -31.25f);
        ASSERT_EQ(NextSoundId, before + 1);
        EXPECT_EQ(Sounds().ids.at(before)->LengthInFrames(), c.played);
        EXPECT_EQ(GetSoundInfo(before).x, 0.0f) << "at the listener";
    }
}

TEST_F(PlayerUpdateTest, TheWallSweepUndoesAMoveThroughAWallButNotThePlacementOrWithNoclip)
{
    // A wall across x = 150, from z = 0 to 200, 64 high.
    world.collisionWorld->AddBox(150.0f, 0.0f, 100.0f, 10.0f, 200.0f, 64.0f, 0, 0.0f, 0.0f);
    const float floor = 0.1f;  // the collision puts the feet just above the ground it finds
    // Lies beyond the wall, so a sweep from here to the placement would cross it and move the
    // player back.
    player().previousPosition = {200.0f, 0.0f, 100.0f};
    player().position = {100.0f, 0.0f, 100.0f};
    player().Update(0.01f);
    EXPECT_EQ(player().position, sf::Vector3f(100.0f, floor, 100.0f)) << "the first update keeps the placement";

    // The update before left the previous position at x = 100, so this move crosses the wall and
    // is undone to there.
    player().position = {200.0f, 0.0f, 100.0f};
    player().pushVelocity = {50.0f, 0.0f, 0.0f};
    player().Update(0.01f);
    EXPECT_EQ(player().position, sf::Vector3f(100.0f, floor, 100.0f));
    // The push goes with the move; if kept, it would drive the player at the wall again.
    EXPECT_EQ(player().pushVelocity, sf::Vector3f());

    player().position = {120.0f, 0.0f, 150.0f};
    player().Update(0.01f);
    EXPECT_EQ(player().position, sf::Vector3f(120.0f, floor, 150.0f)) << "no wall between";

    gSettings->noclip = true;
    // From x = 120 to 200 at z = 150 still crosses the wall, which reaches to z = 200, so only
    // noclip lets the move stand.
    player().position = {200.0f, 0.0f, 150.0f};
    player().Update(0.01f);
    EXPECT_EQ(player().position, sf::Vector3f(200.0f, floor, 150.0f));
}

TEST_F(PlayerUpdateTest, CheatKeysActOnlyInCheatModeWithTheirModifiers)
{
    auto knife = std::make_unique<WeaponInfo>();
    knife->name = "Knife";
    knife->fireRate = 4;
    knife->maxAmmo = 30;
    store->weapons.push_back(std::move(knife));
    store->weapons.push_back(std::make_unique<WeaponInfo>());
    store->weapons.back()->name = "None";
    player().SetupWeapons();

    using K = sf::Keyboard;
    const std::set<int> ctrlShift{K::LControl, K::LShift};
    auto with = [](std::set<int> keys, int key) {
        keys.insert(key);
        return keys;
    };
    struct Case {
        const char* what;
        std::set<int> keys;
        bool cheats;
        // Tells whether the cheat took effect. It must be false right after a reset, or the checks
        // with cheats off would fail.
        std::function<bool(const Settings&, const Player&)> changed;
    };
    const Case cases[] = {
        {"F1: enemies stop", with(ctrlShift, K::F1), true, [](auto& s, auto&) { return !s.aiEnabled; }},
        {"F2: god mode", with(ctrlShift, K::F2), true, [](auto& s, auto&) { return s.godMode; }},
        {"F3: noclip", with(ctrlShift, K::F3), true, [](auto& s, auto&) { return s.noclip; }},
        {"F5: low gravity", with(ctrlShift, K::F5), true, [](auto& s, auto&) { return s.gravity == 320.0f; }},
        {"Alt F1: low gravity",
         {K::LAlt, K::LShift, K::F1},
         true,
         [](auto& s, auto&) { return s.gravity == 320.0f && s.aiEnabled; }},
        {"F4: every usable slot full, and the keys", with(ctrlShift, K::F4), true,
         [](auto&, const Player& p) {
             // 30 is the knife's maxAmmo. The second slot comes from the "None" definition and
             // must stay unowned.
             return p.weapons[0].owned && p.weapons[0].ammo == 30 && !p.weapons[1].owned
                    && p.keys == std::array<bool, 3>{true, true, true};
         }},
    };
    auto reset = [this] {
        *gSettings = Settings("Config.ini");
        player().weapons[0].owned = false;
        player().weapons[0].ammo = 0;
        player().keys = {};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool cheatMode : {false, true}) {
            reset();
            gSettings->cheatKeys = cheatMode;
            Poll();
            Poll(c.keys);
            player().Update(0.01f);
            EXPECT_EQ(c.changed(*gSettings, player()), cheatMode) << "cheat mode " << cheatMode;
        }
        // Without the window's focus, or without the modifiers, nothing.
        reset();
        gSettings->cheatKeys = true;
        Poll();
        // The set is sorted and SFML numbers the function keys above the modifiers, so the last
        // element is the function key alone.
        Poll({*c.keys.rbegin()});
        player().Update(0.01f);
        input().hasFocus = false;
        Poll();
        Poll(c.keys);
        player().Update(0.01f);
        input().hasFocus = true;
        // One check covers both updates above, as a change made by either would still show.
        EXPECT_FALSE(c.changed(*gSettings, player()));
    }
}

}  // namespace
