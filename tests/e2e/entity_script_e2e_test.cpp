// Build mode's entity script and the demo's F7 "Supply.script" in the real executable, on a copy of
// the demo without enemies. Courtyard's scene includes "CourtyardEnt.script" as build mode writes
// it (an urn a cell ahead of the start) and calls its "LoadEntities"; the urn stands in the first
// view, and not without the call. F7 gives the second weapon, which the loop script sees and ends
// the game on.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// As build mode saves an urn placed at the centre of cell (1, 2), unturned and unscaled.
const char* const kEntityScript = "procedure LoadEntities\nentity spawnatpos Urn 96 160 0 0 0 0 1 1 1 \nend";

// The include brings the entity script's closing lines along: the scene's own lines start after the
// last procedure.
const char* const kCourtyardScene = "#CourtyardEnt.script\nprocedure Main\nend\n";

const char* const kCourtyardLoop = R"(if $reported == 0 {
reported=1
print ready
}
shownfor+=$global.deltaTime
if $shownfor >= 1.5 {
if $toldshown == 0 {
toldshown=1
print shown
}
}
player check weapon 2 w
if $w == 1 {
print $w
quit
}
)";

// Below the crosshair, where the urn a cell ahead stands.
const sf::IntRect kAhead(540, 380, 200, 300);

// The first view of the level with the scene calling the procedure or not; then F7 until the loop
// script quits.
std::optional<sf::Image> FirstViewThenSupply(bool call)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    EXPECT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    WriteFileBytes(data / "Scripts" / "CourtyardEnt.script", kEntityScript);
    WriteFileBytes(data / "Scripts" / "Courtyard.script",
                   std::string(kCourtyardScene) + (call ? "call LoadEntities\n" : "") + "map start\n");
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    EXPECT_TRUE(window) << LogText();
    if (!window)
        return std::nullopt;
    // The level's fade-in takes 1.5 s of the game's time, after which the loop script says "shown".
    EXPECT_TRUE(WaitForOutput("stdout.txt", "ready\nshown\n", 30s)) << ReadFileBytes("stdout.txt") << LogText();
    const sf::Image view = ShotWhen(*window, 5s, [](const sf::Image&) { return true; });
    EXPECT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "shown\n1\n", 20s)) << ReadFileBytes("stdout.txt");
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    // The game's own lines come first; the loop script printed "ready" and "shown" once, then the
    // weapon check.
    const std::string out = ReadFileBytes("stdout.txt");
    EXPECT_TRUE(out.ends_with("\nready\nshown\n1\n")) << out;
    EXPECT_EQ(out.find("ready"), out.rfind("ready")) << out;
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    return view;
}

}  // namespace

TEST(StoreyEntityScript, TheSavedUrnStandsAheadAndF7GivesTheSecondWeapon)
{
    const std::optional<sf::Image> with = FirstViewThenSupply(true);
    const std::optional<sf::Image> without = FirstViewThenSupply(false);
    ASSERT_TRUE(with && without);
    ASSERT_EQ(with->getSize(), sf::Vector2u(1280, 720));
    EXPECT_GT(MeanDifference(*with, *without, kAhead), 8.0f) << "the urn changes the view a cell ahead";
}
