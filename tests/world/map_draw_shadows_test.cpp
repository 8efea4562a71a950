/*
 * Checks which shadows a level draws, in what order, and which casters get a shadow image. The
 * shadows are controllers that only note that they were asked to draw, in a list shared by the
 * tests, while the images are read from the record of draw steps. Casters chosen in one frame have
 * their shadows drawn in the next, so tests that go through whole frames draw two of them and,
 * where the order or number matters, empty the list in between.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <set>
#include <string>
#include <vector>

#include "entities/enemy/enemy.h"
#include "entities/shadow/shadow_controller.h"
#include "map_draw_fixture.h"
#include "media/models/model.h"

namespace {

// The shadows drawn, in order.
std::vector<const ShadowController*> ShadowsDrawn;

// Replaces the drawing alone, so the choice of casters, their slots and their render targets still
// come from the level's own code.
class RecordingShadow : public ShadowController {
public:
    explicit RecordingShadow(int32_t kind) : ShadowController("BLOBSHADOW", kind) {}
    bool DrawShadow() override
    {
        ShadowsDrawn.push_back(this);
        return true;
    }
};

class MapDrawShadowsTest : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        // The list outlives a test and would otherwise start with pointers to shadows of a level
        // that is gone.
        ShadowsDrawn.clear();
        gSettings->drawshadows = true;
        gSettings->shadowstype = 2;
    }
    void GivePlayerShadow()
    {
        map->player->blobShadow = static_cast<ShadowController*>(map->player->AddController(new RecordingShadow(1)));
    }
    // A visible enemy with a model and a blob shadow, `distance` from the player.
    RecordingShadow* AddCaster(float distance, float y = 0.0f)
    {
        map->entities.push_back(std::make_unique<Enemy>(nullptr, 1.0f));
        auto& enemy = static_cast<Enemy&>(*map->entities.back());
        // The enemy is already counted in size(), so in an empty list the first stands 110 ahead
        // and the next 120, spread out in front of the camera.
        enemy.position = StoredAt(100.0f + static_cast<float>(map->entities.size()) * 10.0f, 0.0f, y);
        enemy.model = &model;
        // Set by hand, so a caster's rank by nearness does not depend on where it stands.
        enemy.lastViewDistance = distance;
        auto* shadow = static_cast<RecordingShadow*>(enemy.AddController(new RecordingShadow(1)));
        enemy.shadow = shadow;
        return shadow;
    }
    std::vector<const ShadowController*> EnemyShadowsDrawn() const
    {
        std::vector<const ShadowController*> drawn;
        // Leaves out the player's shadow and keeps the rest in drawing order.
        for (const ShadowController* shadow : ShadowsDrawn)
            if (shadow != map->player->blobShadow)
                drawn.push_back(shadow);
        return drawn;
    }
    std::set<const void*> ShadowImages() const
    {
        // Turned into a set because the tests ask which images were made, not in what order; a
        // repeated image would count once.
        const std::vector<const void*> images = Drawn(LevelDrawStep::ShadowImage);
        return {images.begin(), images.end()};
    }

    Model model;
};

TEST_F(MapDrawShadowsTest, TheThreeNearestOfTenCastShadowsFromTheNextFrameLowestFirst)
{
    GivePlayerShadow();
    std::vector<RecordingShadow*> shadows;
    const std::vector<float> distances = {90, 10, 50, 30, 70, 20, 100, 60, 40, 80};
    // The three nearest, at indices 1, 5 and 3, get heights 30, 10 and 20. Sorted by height they
    // come as 5, 3, 1, which differs from their order by distance.
    const std::vector<float> heights = {0, 30, 0, 20, 0, 10, 0, 0, 0, 0};
    for (std::size_t i = 0; i < distances.size(); ++i)
        shadows.push_back(AddCaster(distances[i], heights[i]));
    const std::set<const void*> nearest = {shadows[1], shadows[5], shadows[3]};

    DrawFrame();
    EXPECT_TRUE(EnemyShadowsDrawn().empty()) << "chosen in this frame, drawn from the next";
    EXPECT_EQ(ShadowsDrawn, std::vector<const ShadowController*>{map->player->blobShadow});
    // The images are already made in the frame that makes the choice, one frame before the shadows
    // are drawn.
    EXPECT_EQ(ShadowImages(), nearest);
    std::set<const sf::RenderTexture*> targets;
    for (RecordingShadow* shadow : shadows)
        if (shadow->renderTarget != nullptr)
            targets.insert(shadow->renderTarget);
    // Three different targets show that no two casters share one. Which caster gets which is left
    // open, and target 0 is missing because it belongs to the player.
    EXPECT_EQ(targets,
              (std::set<const sf::RenderTexture*>{gRenderer->shadowTargets[1].get(), gRenderer->shadowTargets[2].get(),
                                                  gRenderer->shadowTargets[3].get()}));

    ShadowsDrawn.clear();
    DrawFrame();
    EXPECT_EQ(ShadowsDrawn,
              (std::vector<const ShadowController*>{shadows[5], shadows[3], shadows[1], map->player->blobShadow}));
    EXPECT_EQ(ShadowImages(), nearest);
    for (const ShadowController* slot : map->shadowCasters)
        EXPECT_EQ(slot, nullptr) << "the slots are emptied at the end of each frame";
}

TEST_F(MapDrawShadowsTest, FlatShadowsLieDownRightAfterTheTowelsAndThePlayerRendersIntoTheFirstTarget)
{
    GivePlayerShadow();
    RecordingShadow* blob = AddCaster(10.0f);
    RecordingShadow* flat = AddCaster(20.0f);
    // AddCaster builds kind 1, so the kind is changed afterwards. By distance the order would be
    // blob, flat, towel, the reverse of what is expected below, so the kind must decide it.
    flat->kindCode = 2;
    RecordingShadow* towel = AddCaster(30.0f);
    towel->kindCode = 3;
    DrawFrame();
    EXPECT_EQ(map->player->blobShadow->renderTarget, gRenderer->shadowTargets[0].get());
    ShadowsDrawn.clear();
    DrawFrame();
    EXPECT_EQ(ShadowsDrawn, (std::vector<const ShadowController*>{towel, flat, blob, map->player->blobShadow}));
}

TEST_F(MapDrawShadowsTest, CastersStayWithinTheSlotsTheLevelWasMadeWith)
{
    struct Case {
        std::string name;
        int slotsAtMake;
        int settingLater;
        std::size_t casters;
        bool playerShadow;
    };
    // The enemies get the smaller of the slots and the later setting, less one for the player: 4
    // slots with setting 8 give 3, with setting 2 give 1. At 1 or below none is left for enemies,
    // but the player keeps a shadow as long as the level has slots.
    const std::vector<Case> cases = {
        {"no slots", 0, 0, 0, false},
        {"no slots, raised later", 0, 4, 0, false},
        {"raised past the slots", 4, 8, 3, true},
        {"lowered", 4, 2, 1, true},
        {"one slot: the player's", 4, 1, 0, true},
        {"negative", 4, -3, 0, true},
    };
    for (const Case& c : cases) {
        gSettings->shadowsnumber = c.slotsAtMake;
        // The level takes its slots from the setting at this moment, so the later value must be
        // set after this call. The new level also has a new player and no casters from the row
        // before, which is why both are added again.
        MakeLevel();
        gSettings->shadowsnumber = c.settingLater;
        GivePlayerShadow();
        // Six casters are more than the largest expected count of three, so the slots set the
        // limit and not a lack of enemies.
        for (int i = 0; i < 6; ++i)
            AddCaster(static_cast<float>(i));
        DrawFrame();
        ShadowsDrawn.clear();
        DrawFrame();
        EXPECT_EQ(EnemyShadowsDrawn().size(), c.casters) << c.name;
        EXPECT_EQ(ShadowsDrawn.size() - EnemyShadowsDrawn().size(), c.playerShadow ? 1u : 0u) << c.name;
        EXPECT_EQ(ShadowImages().size(), c.casters) << c.name;
        // The next row replaces the level, so pointers to its shadows must not stay in the list.
        ShadowsDrawn.clear();
    }
}

// Three casters chosen under four slots, then the setting lowered to two: the one slot left takes
// one of them, and the two without a slot keep their flag for a later frame.
TEST_F(MapDrawShadowsTest, ACasterPastTheSlotsKeepsItsFlag)
{
    GivePlayerShadow();
    const std::vector<RecordingShadow*> shadows = {AddCaster(10.0f), AddCaster(20.0f), AddCaster(30.0f)};
    DrawFrame();
    // Lowered between the frame that chooses the three and the frame that would draw them.
    gSettings->shadowsnumber = 2;
    ShadowsDrawn.clear();
    DrawFrame();
    const std::vector<const ShadowController*> drawn = EnemyShadowsDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    for (RecordingShadow* shadow : shadows) {
        // The test does not fix which caster gets the slot, so the one that was drawn is skipped,
        // whichever it is.
        if (shadow == drawn[0])
            continue;
        // The owner is held as a more general type; the check after the cast stops the test before
        // a null pointer is read.
        const auto* caster = dynamic_cast<const Enemy*>(shadow->owner);
        ASSERT_NE(caster, nullptr);
        EXPECT_TRUE(caster->shadowCaster) << "a caster without a slot";
    }
}

TEST_F(MapDrawShadowsTest, NoCastersChosenWithoutShadowsOrWithTheBlobOnlyType)
{
    // The first pair turns shadows off under a type that has casters, the second leaves them on
    // with type 0.
    for (const auto& [draw, type] : std::vector<std::pair<bool, int>>{{false, 2}, {true, 0}}) {
        gSettings->drawshadows = draw;
        gSettings->shadowstype = type;
        MakeLevel();
        AddCaster(1.0f);
        DrawFrame();
        // A caster wrongly chosen in the first frame would show its shadow only in this one.
        DrawFrame();
        EXPECT_TRUE(EnemyShadowsDrawn().empty()) << draw << " " << type;
        EXPECT_TRUE(Drawn(LevelDrawStep::ShadowImage).empty()) << draw << " " << type;
    }
}

TEST_F(MapDrawShadowsTest, DrawShadowsPicksByKindAndByWhetherTheOwnerIsThePlayer)
{
    GivePlayerShadow();
    RecordingShadow* enemyBlob = AddCaster(1.0f);
    RecordingShadow* enemyTowel = AddCaster(2.0f);
    enemyTowel->kindCode = 3;
    // Filled by hand, so DrawShadows is tried without a frame choosing the casters. The null entry
    // is an empty slot, which it has to pass over.
    map->shadowCasters = {map->player->blobShadow, enemyBlob, enemyTowel, nullptr};
    struct Case {
        int kind;
        bool forPlayer;
        std::vector<const ShadowController*> drawn;
    };
    // A shadow must match in both kind and owner: the player has none of kind 3, and no slot holds
    // kind 2, so those rows draw nothing.
    const std::vector<Case> cases = {
        {1, false, {enemyBlob}}, {1, true, {map->player->blobShadow}}, {3, false, {enemyTowel}}, {3, true, {}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        ShadowsDrawn.clear();
        map->DrawShadows(c.kind, c.forPlayer);
        EXPECT_EQ(ShadowsDrawn, c.drawn) << c.kind << " " << c.forPlayer;
    }
}

}  // namespace
