// Left alone, the player stays where the level starts it: in the demo's first level the wisp of the
// start room notices the player, floats up and shoots, but never walks into the player and so never
// pushes it (into the armour two cells ahead). The view above the horizon (walls and sky, no
// weapon, no wisp) after half a minute without input is the one of the start, and the place the
// level's loop script prints, exact to the float, never changes: a shove of a few units, which the
// wisp's last chase step gave whenever its first attack came after its walk, barely moves the
// distant walls in view. The copy's enemies do no damage: the wisp shoots again after every
// attack and would otherwise kill a player who stands still that long.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The window's top 300 rows: walls and sky. A shot of the whole window keeps its size.
RegionMeanColours Upper(const sf::Image& shot)
{
    sf::Image upper;
    upper.create(1280, 300);
    upper.copy(shot, 0, 0, sf::IntRect(0, 0, 1280, 300));
    return RegionMeans(upper);
}

// Printed by the level's loop script whenever the player's place changes, to the float; and
// "idle N" once N seconds of the game's time have passed since its first run, for N = 15, 16 and
// 46: the waits below count the game's time, which a busy machine's slow frames stretch.
const std::string kPrintPlace = "player check position qx qz qy\n" + PrintWhenChanged({"qx", "qz"}, "place $qx $qz")
                                + "gameclock+=$global.deltaTime\n"
                                  "if $gameclock >= 15 {\nif $saidfifteen == 0 {\nsaidfifteen=1\nprint \"idle 15\"\n}\n}\n"
                                  "if $gameclock >= 16 {\nif $saidsixteen == 0 {\nsaidsixteen=1\nprint \"idle 16\"\n}\n}\n"
                                  "if $gameclock >= 46 {\nif $saidfortysix == 0 {\nsaidfortysix=1\nprint \"idle 46\"\n}\n}\n";

// The places printed so far, one a line.
std::vector<std::string> Places(const std::string& output)
{
    std::vector<std::string> places;
    std::istringstream in(ReadFileBytes(output));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("place ", 0) == 0)
            places.push_back(line);
    return places;
}

// The demo copied into a folder of the test's own, Courtyard's loop script printing the place.
class StoreyIdlePlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DemoCopyWithHarmlessEnemies(data));
        const std::filesystem::path loop = data / "Scripts" / "Courtyard_loop.script";
        WriteFileBytes(loop, ReadFileBytes(loop) + kPrintPlace);
    }

    // Plays Courtyard until the place is printed, leaves the player alone for 15 s of the game's
    // time and expects no other place printed by then.
    void StandIdle()
    {
        storey.emplace(std::vector<std::string>{"-data", data.string(), "-map", "0"}, std::vector<std::string>{},
                       "stderr.txt", "stdout.txt");
        window = WaitForWindow(*storey, 30s);
        ASSERT_TRUE(window) << LogText();
        WindowAction(*window, "mousemove --window " + *window + " 640 360");
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(WaitForOutput("stdout.txt", "place ", 30s));
        // The wisp sees the player at once and, if it comes at all, is at the player within seconds.
        ASSERT_TRUE(WaitForOutput("stdout.txt", "idle 15\n", 120s)) << ReadFileBytes("stdout.txt");
        const std::vector<std::string> places = Places("stdout.txt");
        ASSERT_FALSE(places.empty());
        EXPECT_EQ(places.size(), 1u) << "the player was moved: from " << places.front() << " to " << places.back();
    }

    void TearDown() override
    {
        if (storey) {
            storey->Signal(SIGTERM);
            EXPECT_TRUE(storey->WaitForExit(20s));
        }
    }

    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    std::optional<StoreyProcess> storey;
    std::optional<std::string> window;
};

}  // namespace

// The shove came only when the wisp's first attack (1 to 2 s after it sees the player) waited past
// its walk. Two cells from the start, its walk always ends first: its last chase step reaches the
// player in every run.
TEST_F(StoreyIdlePlayer, AWispThatReachesThePlayerBeforeItsFirstAttackLeavesItsPlaceAlone)
{
    MapWords map(data / "Maps" / "Courtyard.map");
    ASSERT_TRUE(map.Whole());
    ASSERT_EQ(map.At(MapWords::kObjectLayer, 0, 3, 5), 7);  // the start room's wisp
    std::swap(map.At(MapWords::kObjectLayer, 0, 3, 5), map.At(MapWords::kObjectLayer, 0, 1, 5));
    std::swap(map.At(MapWords::kParameterLayer, 0, 3, 5), map.At(MapWords::kParameterLayer, 0, 1, 5));
    ASSERT_TRUE(map.Save());
    StandIdle();
}

TEST_F(StoreyIdlePlayer, NoInputLeavesThePlayerWhereTheLevelStartsIt)
{
    ASSERT_NO_FATAL_FAILURE(StandIdle());
    ASSERT_TRUE(WaitForOutput("stdout.txt", "idle 16\n", 30s)) << ReadFileBytes("stdout.txt");
    sf::Image start;
    ASSERT_TRUE(SaveWindowShot(*window, "start.bmp") && start.loadFromFile("start.bmp"));
    const RegionMeanColours before = Upper(start);

    ASSERT_TRUE(WaitForOutput("stdout.txt", "idle 46\n", 120s)) << ReadFileBytes("stdout.txt");
    // A bolt or a hurt flash may cross the view for a moment: the first shot without one counts.
    const auto unmoved = [&](const sf::Image& shot) { return LargestDifference(Upper(shot), before) < 6.0f; };
    const sf::Image later = ShotWhen(*window, 10s, unmoved);
    EXPECT_LT(LargestDifference(Upper(later), before), 6.0f) << "the view moved: the player was pushed";
}
