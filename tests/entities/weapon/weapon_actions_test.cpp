// The weapon's own frame actions: ammunition, jumps, stats through the script command, the end of
// "HOLSTER", an MD3 view model's muzzle flash, parameters that cannot be used, and the particles
// of its frame images and of the numbered custom pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "entities/effects/particle.h"
#include "media/models/md3.h"
#include "media/texture/texture.h"
#include "support/command_recorder.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/texture_levels.h"
#include "weapon_level.h"

namespace {

using Op = ActionOpcode;

// Drives a weapon through short lists of frames and looks at what their actions leave behind in
// the weapon, its definition, the store, the map and the log. Most tests put a plain frame first
// and the action in a later one, so that the action runs as time carries the weapon into its
// frame. How long a run lasts therefore decides which actions have happened. Objects made inside a
// test are lent to the weapon by bare pointer and taken back before the test ends.
TEST_F(WeaponTest, AmmunitionActionsTakeGiveAndSetWithinTheirBounds)
{
    struct Case {
        Op opcode;
        std::string amount, which;
        int32_t ammo, maxAmmo, magazine, magazineSize;
        int32_t ammoAfter, magazineAfter;
    };
    // The second text picks the target: "1" the ammunition, "0" the magazine. Taking stops at 0 (2
    // - 3 gives 0), and an amount of "0" takes one (10 to 9). Giving stops at the maximum (98 + 5
    // gives 100) or at the magazine's size (5 + 5 gives 8), while a maximum of -1 makes the
    // ammunition -1. Setting is capped above, even for 1e30, but lets -4 through.
    const std::vector<Case> cases = {
        {Op::TAKEAMMO, "3", "1", 2, 100, 5, 8, 0, 5},      {Op::TAKEAMMO, "0", "1", 10, 100, 5, 8, 9, 5},
        {Op::TAKEAMMO, "2", "0", 10, 100, 5, 8, 10, 3},    {Op::GIVEAMMO, "5", "1", 98, 100, 5, 8, 100, 5},
        {Op::GIVEAMMO, "5", "1", 10, -1, 5, 8, -1, 5},     {Op::GIVEAMMO, "5", "0", 10, 100, 5, 8, 10, 8},
        {Op::SETAMMO, "20", "0", 10, 100, 5, 12, 10, 12},  {Op::SETAMMO, "-4", "1", 10, 100, 5, 8, -4, 5},
        {Op::SETAMMO, "1e30", "1", 10, 100, 5, 8, 100, 5},
    };
    for (const Case& c : cases) {
        Weapon& w = weapon();
        w.ammo = c.ammo;
        w.maxAmmo = c.maxAmmo;
        w.magazine = c.magazine;
        w.magazineSize = c.magazineSize;
        // Set before each run, so that finding it false afterwards shows that the action itself
        // cleared it. TryAttack refuses to attack while it is set.
        w.reloadPending = true;
        Run({Frame(1, 10.0f), Frame(1, 10.0f, c.opcode, {c.amount, c.which, "0"})});
        EXPECT_EQ(w.ammo, c.ammoAfter) << static_cast<int>(c.opcode) << " " << c.amount << " " << c.which;
        EXPECT_EQ(w.magazine, c.magazineAfter) << static_cast<int>(c.opcode) << " " << c.amount;
        EXPECT_FALSE(w.reloadPending);
    }
}

TEST_F(WeaponTest, ATakenJumpDropsTheRestOfTheList)
{
    struct Case {
        int32_t magazine;
        std::string state;
        bool ready;
    };
    // With an empty magazine the jump is taken and the READY behind it must not run, so the flag
    // stays false. With 3 rounds there is no jump, and READY is reached in the same run.
    for (const Case& c : {Case{0, "JUMPED", false}, Case{3, "ACT", true}}) {
        weapon().magazine = c.magazine;
        weapon().ready = false;
        Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::JUMPIFNOAMMO, {"JUMPED", "0", "0"}), Frame(1, 10.0f, Op::READY)});
        EXPECT_EQ(weapon().currentState->name, c.state);
        EXPECT_EQ(weapon().ready, c.ready);
    }
}

TEST_F(WeaponTest, SetStatRunsTheWeaponCommandWhichChangesTheSlotAndItsDefinition)
{
    // The store owns the definition through a pointer, so this reference stays good even if the
    // list grows.
    WeaponInfo& info = *store->weapons.emplace_back(std::make_unique<WeaponInfo>());
    weapon().definition = &info;
    weapon().variables["hit"] = "55.5";
    const CommandRecorder recorder(engine, {"weapon"});
    Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::SETSTAT, {"damage", "$hit", "0"}),
         Frame(1, 10.0f, Op::SETSTAT, {"spread", "2.25", "0"})});
    ASSERT_EQ(recorder.executed.size(), 2u);
    EXPECT_EQ(recorder.executed[0].command, "weapon");
    // The action goes through the script command with the weapon's number put in between. "$hit"
    // is replaced by the variable's value, written with six decimals; damage is a whole number, so
    // 55.5 ends as 55 in both the weapon and its definition.
    EXPECT_EQ(recorder.executed[0].arguments, (std::vector<std::string>{"damage", "1", "55.500000"}));
    EXPECT_EQ(weapon().damage, 55);
    EXPECT_EQ(info.damage, 55);
    EXPECT_FLOAT_EQ(weapon().spread, 2.25f);
    EXPECT_FLOAT_EQ(info.spread, 2.25f);
    ClearLog();
    EXPECT_EQ(engine.Execute("weapon", {"nonsense", "1", "3"}), 1);
    // 1025 and 0 lie just outside the accepted weapon numbers. A refused call still returns 1, so
    // the refusal shows in the log and in the damage that stays 55.
    EXPECT_EQ(engine.Execute("weapon", {"damage", "1025", "3"}), 1);
    EXPECT_EQ(engine.Execute("weapon", {"damage", "0", "3"}), 1);
    EXPECT_EQ(weapon().damage, 55);
    EXPECT_EQ(LogText(),
              "[Script Error] .script : Unknown 'weapon' command\n"
              "[Script Error] .script : Invalid weapon number specified with 'weapon' command\n"
              "[Script Error] .script : Invalid weapon number specified with 'weapon' command\n");
}

TEST_F(WeaponTest, LastFrameOfHolsterLeadingToIdleHidesTheWeaponForTwoDraws)
{
    Weapon& w = weapon();
    w.AddState("HOLSTER", {Frame(1, 10.0f), Frame(1, 10.0f)}, "IDLE", false);
    w.SetState("HOLSTER", true, false);
    // At 10 frames a second the second frame starts at 0.1 s, so 0.15 s is inside it. The weapon
    // is in "IDLE" by then, without waiting for the last frame's own 0.1 s to pass.
    w.Update(0.15f);
    EXPECT_EQ(w.currentState->name, "IDLE");
    EXPECT_EQ(w.hiddenDraws, 2);
    w.Draw();
    w.Draw();
    EXPECT_EQ(w.hiddenDraws, 0);
}

TEST_F(WeaponTest, ViewOffsetBlendsTowardTheNextFrame)
{
    StateFrame low = Frame(1, 10.0f);
    low.viewOffset[1] = 100.0f;
    // A frame lasts 0.1 s, so after 0.05 s the weapon is still in the first one, whose offset is
    // 0, and half of the second one's 100 is mixed in.
    Run({Frame(1, 10.0f), low, Frame(1, 10.0f)}, 0.05f);
    EXPECT_NEAR(weapon().currentViewOffset.y, 50.0f, 1e-3f) << "halfway from 0 to 100";
}

TEST_F(WeaponTest, AnMD3ViewModelsFlashGoesOutWithTheNextActionButParticles)
{
    MD3 model;
    model.kind = 1;
    weapon().viewModel = &model;
    weapon().hasViewModel = true;
    struct Case {
        std::vector<StateFrame> after;  // actions after the flash
        bool on;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{Frame(1, 100.0f, Op::PARTICLES, {"1", "2,1,0,0,0", "0,1,0,0"})}, true},
        {{Frame(1, 100.0f, Op::READY)}, false},
        {{Frame(1, 100.0f, Op::SETVAR, {"x", "1", "0"})}, false},
    };
    for (const Case& c : cases) {
        std::vector<StateFrame> frames = {Frame(1, 100.0f), Frame(1, 100.0f, Op::MUZZLEFLASH)};
        frames.insert(frames.end(), c.after.begin(), c.after.end());
        frames.push_back(Frame(1, 1.0f));
        // Each frame takes 0.01 s, and the run ends 0.001 s into the last action's frame. With
        // nothing after the flash that is 3 - 2 = 1 frame, 0.011 s; with one more action it is
        // 0.021 s. Both are far below the 0.1 s after which the flash would go out by itself.
        Run(frames, 0.01f * static_cast<float>(frames.size() - 2) + 0.001f);
        EXPECT_EQ(model.muzzleOn, c.on) << c.after.size();
        EXPECT_LT(model.muzzleIndex, 3);
    }
    // Without further actions the flash goes out after 0.1 s.
    Run({Frame(1, 20.0f), Frame(1, 20.0f, Op::MUZZLEFLASH), Frame(1, 1.0f)}, 0.051f);
    // The flash frame starts at 0.05 s, so it is 0.001 s old here; the next update brings it to
    // 0.111 s.
    EXPECT_TRUE(model.muzzleOn);
    weapon().Update(0.11f);
    EXPECT_FALSE(model.muzzleOn);
    // The model lives in this test's body and the weapon outlives it, so the pointer has to go
    // first.
    weapon().viewModel = nullptr;
}

// What a content file writes may be anything: actions whose values cannot be used do nothing.
TEST_F(WeaponTest, ActionsWithUnusableParametersAreIgnored)
{
    // Kinds of bad value: text where a number belongs, image numbers such as 99 and -1, lists with
    // too few parts, a name nothing is defined under, amounts beyond the number types, and no
    // parameters at all. The last kind means an action may not count on its list having any
    // entries.
    const std::vector<StateFrame> frames = {
        Frame(1, 10.0f, Op::PARTICLES, {"x", "2,1,0,0,0", "0,1,0,0"}),
        Frame(1, 10.0f, Op::PARTICLES, {"99", "2,1,0,0,0", "0,1,0,0"}),
        Frame(1, 10.0f, Op::PARTICLES, {"-1", "2,1", "0,1"}),
        Frame(1, 10.0f, Op::CUSTOMPARTICLE, {"1", "1", "0,0"}),
        Frame(1, 10.0f, Op::SPAWN, {"Ammo1", "1", "1"}),
        Frame(1, 10.0f, Op::SPAWN, {"Nothing at all", "1,2,3", "1,2"}),
        Frame(1, 10.0f, Op::WEAPONMESH, {"muzzle", "yes", "0"}),
        Frame(1, 10.0f, Op::TAKEAMMO, {"3e9", "1", "0"}),
        Frame(1, 10.0f, Op::HEAL, {"-1e40", "0", "0"}),
        Frame(1, 10.0f, Op::MOVE, {}),
        Frame(1, 10.0f, Op::KNOCKBACK, {}),
    };
    const sf::Vector3f at = player().position;
    for (const StateFrame& frame : frames)
        Run({Frame(1, 10.0f), frame});
    EXPECT_EQ(LiveHitParticles(), 0);
    EXPECT_EQ(map().entities.size(), 0u);
    EXPECT_EQ(weapon().ammo, 0) << "an amount beyond the integers takes everything";
    EXPECT_EQ(player().position, at);
}

TEST_F(WeaponTest, ParticlesNeverOutnumberTheRing)
{
    std::vector<std::unique_ptr<Texture>> images;
    // Images are picked by their place in the list, so this empty entry makes the texture number
    // 1, the one the actions below name.
    images.push_back(nullptr);
    images.push_back(std::make_unique<Texture>());
    images[1]->create(4, 4);
    weapon().frameTextures = &images;
    auto live = [this] {
        int count = 0;
        // Dead particles stay in the list as free places, so its size does not tell how many are
        // alive.
        for (const auto& particle : map().particles)
            count += particle->dead ? 0 : 1;
        return count;
    };
    Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::PARTICLES, {"1", "3,1,0,0,0", "0,1,0,0"})});
    EXPECT_EQ(live(), 3);
    Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::PARTICLES, {"1", "1000000000,1,0,0,0", "0,1,0,0"})});
    // The count comes from content text and may be huge: a billion asked for leaves the 200 that
    // the ring holds.
    EXPECT_EQ(live(), 200);
    gSettings->drawparticles = false;
    // The 200 from the last run are still alive and would hide whether the switched-off setting
    // lets new ones through.
    for (auto& particle : map().particles)
        particle->dead = true;
    Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::PARTICLES, {"1", "3,1,0,0,0", "0,1,0,0"})});
    EXPECT_EQ(live(), 0);
    weapon().frameTextures = nullptr;
}

// Adds pictures on disk and a throw that goes through the real frame action, so that loading,
// remembering and launching are tested together.
class WeaponCustomParticleTest : public WeaponTest {
protected:
    // A 4 x 4 picture for the custom particle number under the data folder, told to the cache of
    // which files exist.
    static void AddPicture(int number)
    {
        const std::string path = DataFolder + "Sprites/Particles/Custom" + std::to_string(number) + ".png";
        WriteFileBytes(path, PngBytes(4, 4));
        FileExists(path, FileLookup::DataSource, ExistsMode::Refresh);
    }

    // One CUSTOMPARTICLE of that number: life 0.5, from the muzzle, at (1, 2, 3), size 1, gravity 0.5.
    void Throw(const std::string& number)
    {
        Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::CUSTOMPARTICLE, {number, "0.5", "0,0,0", "1,2,3", "1", "0.5"})});
    }

    std::vector<const Particle*> LiveParticles()
    {
        std::vector<const Particle*> live;
        for (const auto& particle : map().particles)
            if (!particle->dead)
                live.push_back(particle.get());
        return live;
    }
};

TEST_F(WeaponCustomParticleTest, ThrowsOneParticleOfItsImageLoadedOnceAndLooksForAMissingImageOnce)
{
    gSettings->drawparticles = true;
    AddPicture(3);
    Throw("3");
    ASSERT_EQ(store->customParticles.count(3), 1u);
    const Texture* image = store->customParticles.at(3).get();
    ASSERT_NE(image, nullptr);
    std::vector<const Particle*> live = LiveParticles();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->texture, image);
    EXPECT_EQ(live[0]->velocity, sf::Vector3f(1.0f, 2.0f, 3.0f));
    // The action's gravity is scaled by 256: 0.5 x 256 = 128.
    EXPECT_FLOAT_EQ(live[0]->gravity, 128.0f);
    Throw("3");
    EXPECT_EQ(store->customParticles.at(3).get(), image) << "loaded once";
    EXPECT_EQ(LiveParticles().size(), 2u);

    Throw("4");
    ASSERT_EQ(store->customParticles.count(4), 1u) << "the failed load is remembered";
    EXPECT_EQ(store->customParticles.at(4), nullptr);
    // Now the picture exists and the file lookup knows it, so an entry that is still null can come
    // only from the remembered failure.
    AddPicture(4);
    Throw("4");
    EXPECT_EQ(store->customParticles.at(4), nullptr) << "a missing image is not looked for again";
    EXPECT_EQ(LiveParticles().size(), 2u);
}

TEST_F(WeaponCustomParticleTest, ImageIsSmoothedAndMipmappedOnlyWithTextureInterpolation)
{
    AddPicture(3);
    for (const bool interpolation : {true, false}) {
        gSettings->textureinterpolation = interpolation;
        // Emptied so that the picture is loaded again under the new setting; a remembered image
        // would keep the smoothing it was loaded with.
        store->customParticles.clear();
        Throw("3");
        ASSERT_EQ(store->customParticles.count(3), 1u);
        const Texture* image = store->customParticles.at(3).get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->isSmooth(), interpolation);
        // Level 1 is the first reduced copy, so a width above 0 there means that mipmaps were
        // made.
        EXPECT_EQ(TextureLevelWidth(*image, 1) > 0, interpolation) << "mipmaps";
    }
}

}  // namespace
