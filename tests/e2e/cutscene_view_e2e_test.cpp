// The demo's flyover on F3, as a player starts it: while the cutscene's camera flies, the view holds
// the level alone (no weapon, no heads-up display); once the player's view is back, so are the
// weapon and the health number; the cutscene starts only once the weapon is away, so its first
// frames do not show the weapon sliding off; the Watch cutscene past the plain door waits for the
// weapon too; and a Crawler's bites during the flyover, while the player cannot act, leave the
// player's health as it was. The test plays a copy of the demo without enemies whose hatchet
// pictures are painted magenta, so that the weapon is told from the level by its colour, whose
// flyover takes 12 s instead of 4 (so that screenshots fall within it on a busy machine) without
// being cut short by a key, and whose flyover script prints a line when it starts.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// The lower half of the window, where the weapon's picture stands (at its "Weapons.dat" offsets,
// four times its size), and the health number's three columns at (0.0125, 0.875).
const sf::IntRect kWeaponArea(0, 360, 1280, 360);
const sf::IntRect kHealthNumber(84, 630, 193, 73);

// Magenta under any of the level's lights: red and blue well above green.
int WeaponPixels(const sf::Image& shot)
{
    int count = 0;
    for (int y = kWeaponArea.top; y < kWeaponArea.top + kWeaponArea.height; y += 2)
        for (int x = kWeaponArea.left; x < kWeaponArea.left + kWeaponArea.width; x += 2) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += c.r > c.g + 80 && c.b > c.g + 80;
        }
    return count;
}

int BrickPixels(const sf::Image& shot)
{
    int count = 0;
    for (int y = 100; y < 500; y += 2)
        for (int x = 0; x < 1280; x += 2)
            count += ShowsBrick(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    return count;
}

// The flyover's time, 4 s in the demo, for every action of the sequence; unless kept, no key cuts
// it short, as the F3 that starts it may still be down when it starts.
bool LengthenFlyover(const std::filesystem::path& sequence, bool keepSkippable)
{
    std::string text = ReadFileBytes(sequence);
    const std::size_t skippable = text.find("skippable\n");
    if (skippable == std::string::npos)
        return false;
    if (!keepSkippable)
        text.erase(skippable, 10);
    int changed = 0;
    for (std::size_t at = text.find("time 4\n"); at != std::string::npos; at = text.find("time 4\n", at), ++changed)
        text.replace(at, 7, "time 12\n");
    WriteFileBytes(sequence, text);
    return changed == 2;
}

// Whichever script starts a cutscene's camera prints whether a weapon is in hand as it does: "empty"
// or "held".
bool SayWhetherAWeaponIsInHandAtTheStart(const std::filesystem::path& data)
{
    int starts = 0;
    for (const char* name : {"Flyover.script", "Watch.script", "Courtyard_loop.script"}) {
        const std::filesystem::path script = data / "Scripts" / name;
        std::string text = ReadFileBytes(script);
        const std::size_t at = text.find("sequence start ");
        if (at == std::string::npos)
            continue;
        text.insert(
            at,
            "player check heldweapon inhand\nif $inhand == 0 {\nprint empty\n}\nif $inhand != 0 {\nprint held\n}\n");
        WriteFileBytes(script, text);
        ++starts;
    }
    return starts > 0;
}

// A copy of the demo without enemies in the folder, its flyover lengthened (LengthenFlyover), its
// settings in the working folder and its flyover script printing "flyover" as it starts.
bool FlyoverCopy(const std::filesystem::path& data, bool keepSkippable)
{
    if (!DemoCopyWithout(data, {kEnemyObject}) || !LengthenFlyover(data / "Sequences" / "Flyover.seq", keepSkippable))
        return false;
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");
    const std::filesystem::path flyover = data / "Scripts" / "Flyover.script";
    WriteFileBytes(flyover, "print flyover\n" + ReadFileBytes(flyover));
    return SayWhetherAWeaponIsInHandAtTheStart(data);
}

// Puts `lines` into the script right after (or, with before set, right before) the first line that is
// `at`; false when it has no such line.
bool InsertLines(const std::filesystem::path& script, const std::string& at, const std::string& lines,
                 bool before = false)
{
    std::string text = ReadFileBytes(script);
    const std::size_t found = text.find(at + "\n");
    if (found == std::string::npos)
        return false;
    text.insert(before ? found : found + at.size() + 1, lines);
    WriteFileBytes(script, text);
    return true;
}

// The cutscene's camera: no crosshair, the courtyard's walls from above, far from the player's view.
bool FlyingView(const sf::Image& shot, const sf::Image& crosshair, const RegionMeanColours& standing)
{
    return !CrosshairWhole(shot, crosshair) && BrickPixels(shot) > 2000
           && LargestDifference(RegionMeans(shot), standing) > 30.0f;
}

}  // namespace

TEST(CutsceneView, TheFlyoverShowsNeitherWeaponNorHudAndGivesBothBackAfterIt)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(FlyoverCopy(data, false));
    std::vector<std::string> hatchet;
    for (int frame = 0; frame < 8; ++frame)
        hatchet.push_back((data / "Sprites" / "Weapons" / ("Hatchet" + std::to_string(frame) + ".png")).string());
    ASSERT_TRUE(PaintPictures(hatchet, sf::Color(255, 0, 255)));
    sf::Image crosshair, digits;
    ASSERT_TRUE(crosshair.loadFromFile((data / "HUD" / "Crosshair.png").string()));
    ASSERT_TRUE(digits.loadFromFile((data / "HUD" / "Numbers.png").string()));
    const sf::Color ink = InkOf(digits);

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    const auto playerView = [&](const sf::Image& shot) {
        return CrosshairWhole(shot, crosshair) && WeaponPixels(shot) > 500
               && CountNear(shot, kHealthNumber, ink, 3) > 200;
    };
    const sf::Image before = ShotWhen(*window, 10s, playerView);
    ASSERT_TRUE(playerView(before)) << WeaponPixels(before) << " weapon pixels, health ink "
                                    << CountNear(before, kHealthNumber, ink, 3);

    // A press may fall between two frames on a busy machine: F3 is pressed again until the copy's
    // flyover script says it started.
    const RegionMeanColours standing = RegionMeans(before);
    const auto cutscene = [&](const sf::Image& shot) { return FlyingView(shot, crosshair, standing); };
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F3", "stdout.txt", "flyover\n", 30s)) << LogText();
    const sf::Image flying = ShotWhen(*window, 15s, [&](const sf::Image& shot) {
        return cutscene(shot) && WeaponPixels(shot) == 0 && CountNear(shot, kHealthNumber, ink, 3) == 0;
    });
    EXPECT_TRUE(cutscene(flying));
    EXPECT_EQ(WeaponPixels(flying), 0) << "the weapon shows over the cutscene";
    EXPECT_EQ(CountNear(flying, kHealthNumber, ink, 3), 0) << "the heads-up display shows over the cutscene";
    // The camera took over only once the hatchet was away: never a frame of it sliding off. The
    // line may reach the file a little after the camera's first frames.
    EXPECT_TRUE(WaitForOutput("stdout.txt", "empty\n", 30s) || WaitForOutput("stdout.txt", "held\n", 1s));
    const std::string printed = ReadFileBytes("stdout.txt");
    EXPECT_TRUE(printed.find("empty\n") != std::string::npos && printed.find("held\n") == std::string::npos) << printed;

    const sf::Image after = ShotWhen(*window, 60s, playerView);
    EXPECT_TRUE(playerView(after)) << WeaponPixels(after) << " weapon pixels, health ink "
                                   << CountNear(after, kHealthNumber, ink, 3) << "\n"
                                   << LogText();
    EXPECT_GT(LargestDifference(RegionMeans(after), RegionMeans(flying)), 30.0f) << "the camera did not move";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

// A player holds F3 down into the glide: the return from the F3 scene resets the input, so the key
// still down counts as going down again, which must not cut the glide short before it is seen.
TEST(CutsceneView, AnF3HeldDownStillShowsTheFlyover)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(FlyoverCopy(data, true));
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile((data / "HUD" / "Crosshair.png").string()));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    const sf::Image before = ShotWhen(*window, 10s, [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); });
    ASSERT_TRUE(CrosshairWhole(before, crosshair));

    const RegionMeanColours standing = RegionMeans(before);
    ASSERT_TRUE(WindowAction(*window, "keydown F3"));
    const bool started = WaitForOutput("stdout.txt", "flyover\n", 10s);
    // The key stays down through the input's reset at the F3 scene's end, until the camera has
    // flown far (shots for as long as the flyover's 12 s of game time may take).
    const sf::Image flying =
        started ? ShotWhen(*window, 30s, [&](const sf::Image& shot) { return FlyingView(shot, crosshair, standing); })
                : sf::Image();
    ASSERT_TRUE(WindowAction(*window, "keyup F3"));
    ASSERT_TRUE(started) << LogText();
    EXPECT_FALSE(CrosshairWhole(flying, crosshair));
    EXPECT_GT(LargestDifference(RegionMeans(flying), standing), 30.0f) << "the held key cut the flyover short";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}

// Courtyard's trigger past the plain door, walked onto with the hatchet in hand: the cutscene's
// camera takes over only once the hatchet is away, and the hatchet comes back after it.
TEST(CutsceneView, TheWatchCutsceneWaitsForTheWeaponToBeAway)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    // The trigger lies at column 5, row 10; the start one cell north of it, facing south.
    ASSERT_TRUE(DemoCopyStartingAt(data, 5, 9, 3));
    ASSERT_TRUE(SayWhetherAWeaponIsInHandAtTheStart(data));
    std::vector<std::string> hatchet;
    for (int frame = 0; frame < 8; ++frame)
        hatchet.push_back((data / "Sprites" / "Weapons" / ("Hatchet" + std::to_string(frame) + ".png")).string());
    ASSERT_TRUE(PaintPictures(hatchet, sf::Color(255, 0, 255)));
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile((data / "HUD" / "Crosshair.png").string()));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    const sf::Image before = ShotWhen(*window, 10s, [](const sf::Image& shot) { return WeaponPixels(shot) > 500; });
    ASSERT_GT(WeaponPixels(before), 500);

    ASSERT_TRUE(WindowAction(*window, "keydown w"));
    const bool started = WaitForOutput("stdout.txt", "empty\n", 60s) || WaitForOutput("stdout.txt", "held\n", 1s);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    ASSERT_TRUE(started) << LogText();
    const std::string printed = ReadFileBytes("stdout.txt");
    EXPECT_TRUE(printed.find("empty\n") != std::string::npos && printed.find("held\n") == std::string::npos) << printed;

    const sf::Image back = ShotWhen(*window, 60s, [&](const sf::Image& shot) {
        return CrosshairWhole(shot, crosshair) && WeaponPixels(shot) > 500;
    });
    EXPECT_TRUE(CrosshairWhole(back, crosshair) && WeaponPixels(back) > 500) << "the hatchet did not come back";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
}

// A Crawler comes at the player while F3's flyover holds the controls: its bites land (the armour
// the cutscene lends takes them), yet the player's health is what it was when the camera took
// over, and once the view is back the player's own armour (none) is back too. The copy's loop
// script makes the Crawler beside the player (east of the start) as the camera takes over, and
// prints the health then, the armour left and the health as the cutscene ends, and the armour
// given back.
TEST(CutsceneView, NoBiteHurtsThePlayerDuringTheFlyover)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(FlyoverCopy(data, false));
    const std::filesystem::path loop = data / "Scripts" / "Courtyard_loop.script";
    ASSERT_TRUE(InsertLines(loop, "sequence start $global.sequence",
                            "entity spawnat Crawler 2 3 0\nplayer check hp lifebefore\nprint \"before $lifebefore\"\n",
                            true));
    ASSERT_TRUE(
        InsertLines(loop, "if $global.cutscene == 1 {",
                    "player check armour soaked\nplayer check hp lifeafter\nprint \"after $soaked $lifeafter\"\n"));
    ASSERT_TRUE(
        InsertLines(loop, "player weapon draw $global.drawback", "player check armour back\nprint \"back $back\"\n"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F3", "stdout.txt", "before ", 60s)) << LogText();
    ASSERT_TRUE(WaitForOutput("stdout.txt", "back ", 120s)) << ReadFileBytes("stdout.txt");

    const std::string out = ReadFileBytes("stdout.txt");
    std::smatch before, after, back;
    ASSERT_TRUE(std::regex_search(out, before, std::regex("before (-?[0-9]+)\n"))) << out;
    ASSERT_TRUE(std::regex_search(out, after, std::regex("after (-?[0-9]+) (-?[0-9]+)\n"))) << out;
    ASSERT_TRUE(std::regex_search(out, back, std::regex("back (-?[0-9]+)\n"))) << out;
    EXPECT_LT(std::stoi(after[1].str()), 1000000) << "the crawler never bit during the flyover\n" << out;
    EXPECT_EQ(after[2].str(), before[1].str()) << "the player was hurt during the flyover\n" << out;
    EXPECT_EQ(back[1].str(), "0") << out;

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
}
