// An enemy of the demo that has reached a player who stands still goes on attacking at a steady
// pace, a blow every few seconds as its attack delay says, not once per life and not every frame; and between its
// attacks it stands (its next chase step would carry it into the player and push the player). Courtyard as the level
// makes it, the player left where the level starts it (the start room's wisp comes and shoots its bolts) or put beside
// the crawler, every other enemy's mind switched off; with the random draws held at their lowest and at their highest,
// so that both ends of the wait are seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/math/random_percent.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "running_demo_level.h"

namespace {

constexpr float kCell = 64.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSeconds = 30.0f;
constexpr int32_t kPlentyOfHealth = 1000000;  // no blow in the run kills the player

struct ScopedDraws {
    explicit ScopedDraws(int32_t draw)
    {
        SetRandomPercentSource([draw]() { return draw; });
    }
    ~ScopedDraws() { SetRandomPercentSource({}); }
    ScopedDraws(const ScopedDraws&) = delete;
    ScopedDraws& operator=(const ScopedDraws&) = delete;
};

struct Case {
    std::string enemy;   // its definition name; Courtyard holds one of it on the ground storey
    int column, row;     // where the player stands; -1: where the level starts the player
    int32_t draw;        // every random draw of the run
    float fewest, most;  // seconds between two blows: the attack delay ("Enemies.dat"), up to twice it,
                         // plus the attack's frames
};

// What the run saw: when the player was hurt, and the enemy's states after its first attack.
struct Fight {
    std::vector<float> blows;
    std::vector<std::string> statesAfterFirstAttack;
};

Fight PlayCourtyard(const Case& c)
{
    Fight fight;
    const ScopedDraws draws(c.draw);
    RunningDemoLevel running("Courtyard.map");
    EXPECT_TRUE(running.Ready());
    if (!running.Ready())
        return fight;
    Map& level = running.level();

    Enemy* fighter = OnlyGroundEnemyAwake(level, c.enemy);
    EXPECT_NE(fighter, nullptr) << "no " << c.enemy << " on Courtyard's ground";
    if (!fighter)
        return fight;

    Player& player = *level.player;
    if (c.column >= 0)
        running.PutPlayer(c.column * kCell + 32, 0.0f, c.row * kCell + 32);
    player.health = kPlentyOfHealth;
    player.armour = 0;

    bool attacked = false;
    for (int frame = 0; frame < static_cast<int>(kSeconds / kFrame); ++frame) {
        const int32_t before = player.health;
        running.UpdateObjects(kFrame);
        if (player.health < before)
            fight.blows.push_back(static_cast<float>(frame + 1) * kFrame);
        const std::string& now = fighter->currentState->name;
        attacked = attacked || now == "ATTACK";
        if (attacked && (fight.statesAfterFirstAttack.empty() || fight.statesAfterFirstAttack.back() != now))
            fight.statesAfterFirstAttack.push_back(now);
    }
    return fight;
}

}  // namespace

TEST(DemoEnemyAttacks, AnEnemyBesideAStillPlayerStrikesAgainAndAgainAndStandsBetweenItsBlows)
{
    const std::vector<Case> cases = {
        {"Wisp", -1, -1, 0, 3.0f, 7.0f},
        {"Wisp", -1, -1, 99, 3.0f, 7.0f},  // the idle run: the start room's wisp comes and shoots
        {"Crawler", 17, 2, 0, 0.8f, 2.6f},
        {"Crawler", 17, 2, 99, 0.8f, 2.6f},  // a cell off the crawler's corner: it steps up and bites
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy + " with every draw " + std::to_string(c.draw));
        const Fight fight = PlayCourtyard(c);
        EXPECT_GE(fight.blows.size(), 2u) << "it struck " << fight.blows.size() << " times in " << kSeconds << " s";
        if (fight.blows.empty())
            continue;
        for (std::size_t i = 1; i < fight.blows.size(); ++i) {
            const float gap = fight.blows[i] - fight.blows[i - 1];
            EXPECT_GE(gap, c.fewest) << "blow " << i << " at " << fight.blows[i] << " s";
            EXPECT_LE(gap, c.most) << "blow " << i << " at " << fight.blows[i] << " s";
        }
        EXPECT_LE(fight.blows.front(), 8.0f) << "the first blow came late";
        EXPECT_GE(fight.blows.back(), kSeconds - c.most) << "the blows stopped";
        EXPECT_EQ(std::count(fight.statesAfterFirstAttack.begin(), fight.statesAfterFirstAttack.end(), "CHASE"), 0)
            << "a chase step after an attack pushes the player";
    }
}
