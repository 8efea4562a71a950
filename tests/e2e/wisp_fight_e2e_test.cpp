// A fight with Courtyard's start-room wisp, on the demo's own content. The copy only recolours
// pictures so that the screen can tell them apart: the wisp's in magenta (its shape kept), its
// bolt in plain yellow; nothing else in the level has either colour. Turned toward the wisp (F4),
// which slows the game to a quarter of its speed until a screenshot has caught a bolt (a bolt's
// flight is short: the wisp drifts up to the player before it throws), a player standing still is
// hurt at least twice by the wisp's bolts and sees one of them on its way. Then, the Blaster in
// hand (F11), the player aims at the wisp by what the screen shows (it drifts, and shoves a player
// it reaches) and fires until it is gone from every side of the player (F12 turns an eighth of a
// turn), and still lives. The keys are ones the demo binds to nothing.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_clock.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The view above the heads-up display.
const sf::IntRect kView(0, 0, 1280, 600);
constexpr int kCentreX = 640, kCentreY = 360;

// Health and the Blaster's magazine whenever they change, every frame, and the game time stood.
// No name here begins another one (the script reads "$ab" as "a" then "b" when "a" exists).
const char* const kProbe = R"(player check hp hpnow
if $hpnow != $hpwas {
hpwas=$hpnow
print "hp $hpnow"
}
player check heldweapon inhand
if $inhand == 2 {
player check mag 2 magnow
if $magnow != $magwas {
magwas=$magnow
print "mag $magnow"
}
}
print frame
ticktime+=$global.deltaTime
if $ticktime >= 0.25 {
ticktime=0
print tick
}
if $global.wfstand == 1 {
gametime+=$global.deltaTime
if $gametime >= $toldtime {
print "stood $toldtime"
toldtime+=5
}
}
)";

// From the start (1, 3) toward the wisp's cell (3, 5): between the last row (180) and the last
// column (270).
const char* const kStand = "player rotation 0 225\nsettings set timescale 0.25\nglobal.wfstand=1\n";
const char* const kFast = "settings set timescale 1\nprint fast\n";
const char* const kArm = "global.wfstand=0\ngive weapon 2\nplayer weapon draw 1\n";
const char* const kTurn = R"(player check rotation tpitch tyaw
tyaw+=45
player rotation 0 $tyaw
turns+=1
print "turned $turns"
)";

bool Magenta(sf::Color c)
{
    return c.r > 2 * c.g + 40 && c.b > 2 * c.g + 40;
}

bool Yellow(sf::Color c)
{
    return c.r > 2 * c.b + 60 && c.g > 2 * c.b + 60 && std::abs(c.r - c.g) < 50;
}

// Recolours every pixel that is not fully transparent, keeping its opacity.
bool TintPicture(const std::filesystem::path& path, sf::Color colour)
{
    sf::Image picture;
    if (!picture.loadFromFile(path.string()))
        return false;
    for (unsigned y = 0; y < picture.getSize().y; ++y)
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            const sf::Color c = picture.getPixel(x, y);
            if (c.a > 0)
                picture.setPixel(x, y, sf::Color(colour.r, colour.g, colour.b, c.a));
        }
    return picture.saveToFile(path.string());
}

struct Blob {
    int pixels = 0;
    float x = 0.0f, y = 0.0f;  // the middle of its pixels
};

Blob Find(const sf::Image& shot, bool (*is)(sf::Color))
{
    Blob blob;
    double sx = 0.0, sy = 0.0;
    for (int y = kView.top; y < kView.top + kView.height; ++y)
        for (int x = kView.left; x < kView.left + kView.width; ++x)
            if (is(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) {
                ++blob.pixels;
                sx += x;
                sy += y;
            }
    if (blob.pixels > 0) {
        blob.x = static_cast<float>(sx / blob.pixels);
        blob.y = static_cast<float>(sy / blob.pixels);
    }
    return blob;
}

// Every "hp N" the loop script printed, in order.
std::vector<int> HealthLines(const std::string& out)
{
    std::vector<int> health;
    static const std::regex line("hp (-?[0-9]+)\n");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        health.push_back(std::stoi((*it)[1]));
    return health;
}

int Drops(const std::vector<int>& health)
{
    int drops = 0;
    for (std::size_t i = 1; i < health.size(); ++i)
        drops += health[i] < health[i - 1];
    return drops;
}

class Fight {
public:
    Fight(std::string window, std::string output) : window_(std::move(window)), output_(std::move(output)) {}

    std::string Out() const { return ReadFileBytes(output_); }

    // Waits until the loop script has printed `count` more of the line; false when it stopped.
    bool WaitLines(const std::string& line, std::size_t count) const
    {
        const std::size_t from = LinesEqual(output_, line);
        const LoadScaledDeadline deadline(60s);
        while (LinesEqual(output_, line) < from + count) {
            if (deadline.Passed())
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // A shot of a frame drawn after now.
    std::optional<sf::Image> FreshShot() const
    {
        sf::Image shot;
        if (!WaitLines("frame", 2) || !SaveWindowShot(window_, "view.bmp") || !shot.loadFromFile("view.bmp"))
            return std::nullopt;
        return shot;
    }

    // Turns with the mouse until the wisp is at the crosshair; its last sight, or nothing when it
    // is not in view.
    std::optional<Blob> AimAtWisp() const
    {
        for (int step = 0; step < 10; ++step) {
            const std::optional<sf::Image> shot = FreshShot();
            if (!shot)
                return std::nullopt;
            const Blob wisp = Find(*shot, Magenta);
            if (wisp.pixels < 20)
                return std::nullopt;
            const float dx = wisp.x - kCentreX, dy = wisp.y - kCentreY;
            if (std::abs(dx) < 10.0f && std::abs(dy) < 40.0f)
                return wisp;
            // About 0.12 degree a pixel near the middle (a 75 degree view 720 pixels high), 0.15 degree a
            // count ("mousex=6"): a step a little short of the way, so the aim closes in without overshooting.
            const int cx = static_cast<int>(std::lround(dx * 0.7f));
            const int cy = static_cast<int>(std::lround(dy * 0.7f));
            WindowAction(window_, "mousemove_relative -- " + std::to_string(cx) + " " + std::to_string(cy));
        }
        return std::nullopt;
    }

    // Turns an eighth of a turn at a time, all the way round, until the wisp shows: whether it
    // showed, nothing when a turn or a shot did not come.
    std::optional<bool> TurnUntilWispShows(int& turns) const
    {
        for (int i = 0; i < 8; ++i) {
            ++turns;
            const std::string turned = "turned " + std::to_string(turns) + "\n";
            if (!HoldKeyUntil(
                    window_, "F12", [&]() { return Out().find(turned) != std::string::npos; }, 60s))
                return std::nullopt;
            const std::optional<sf::Image> shot = FreshShot();
            if (!shot)
                return std::nullopt;
            if (Find(*shot, Magenta).pixels >= 20)
                return true;
        }
        return false;
    }

private:
    std::string window_;
    std::string output_;
};

}  // namespace

TEST(StoreyWispFight, AStillPlayerIsHurtByTheWispsBoltsAndTheBlasterKillsIt)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path sprites = data / "Sprites" / "Enemies";
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(TintPicture(sprites / ("Wisp" + std::to_string(i) + ".png"), sf::Color::Magenta));
    ASSERT_TRUE(PaintPictures({(sprites / "WispProjectile.png").string()}, sf::Color::Yellow));
    const std::filesystem::path loop = data / "Scripts" / "Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop) + kProbe);
    WriteFileBytes(data / "Scripts" / "Stand.script", kStand);
    WriteFileBytes(data / "Scripts" / "Fast.script", kFast);
    WriteFileBytes(data / "Scripts" / "Arm.script", kArm);
    WriteFileBytes(data / "Scripts" / "Turn.script", kTurn);
    ASSERT_TRUE(WriteStillConfigWithBinding(data, "Stand.script=f4\nFast.script=f2\nArm.script=f11\nTurn.script=f12"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout.txt", "stood 0\n", 60s)) << LogText();
    Fight fight(*window, "stdout.txt");

    // Standing still, the view kept on the wisp: until it has hurt the player twice and a shot has
    // caught its bolt, for at most 60 s of game time.
    bool boltSeen = false;
    while (Drops(HealthLines(fight.Out())) < 2 || !boltSeen) {
        if (fight.Out().find("stood 60\n") != std::string::npos || storey.Ended())
            break;
        const std::optional<sf::Image> shot = fight.FreshShot();
        ASSERT_TRUE(shot) << "the game stopped drawing\n" << LogText();
        if (!boltSeen && Find(*shot, Yellow).pixels >= 20) {
            boltSeen = true;
            EXPECT_TRUE(shot->saveToFile("bolt.png"));
            ASSERT_TRUE(HoldKeyUntil(
                *window, "F2", [&]() { return fight.Out().find("fast\n") != std::string::npos; }, 60s));
        }
        const Blob wisp = Find(*shot, Magenta);
        if (wisp.pixels >= 20 && (std::abs(wisp.x - kCentreX) > 150.0f || std::abs(wisp.y - kCentreY) > 150.0f))
            fight.AimAtWisp();
    }
    ASSERT_GE(Drops(HealthLines(fight.Out())), 2) << fight.Out();
    EXPECT_TRUE(boltSeen) << "no shot caught the wisp's bolt";

    // The Blaster in hand: aimed at the wisp, shot after shot, until the wisp shows on no side.
    ASSERT_TRUE(HoldKeyUntil(
        *window, "F11", [&]() { return fight.Out().find("mag 12\n") != std::string::npos; }, 60s))
        << fight.Out();
    int turns = 0;
    bool gone = false;
    for (int left = 11; left >= 0 && !gone; --left) {
        if (!fight.AimAtWisp()) {
            const std::optional<bool> shows = fight.TurnUntilWispShows(turns);
            ASSERT_TRUE(shows) << "a turn did not come\n" << fight.Out();
            if (!*shows) {
                gone = true;
                break;
            }
            ASSERT_TRUE(fight.AimAtWisp()) << "the wisp shows but cannot be aimed at";
        }
        ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
        const bool fired = WaitForOutput("stdout.txt", "mag " + std::to_string(left) + "\n", 30s);
        EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
        ASSERT_TRUE(fired) << fight.Out();
        // A second of game time: the bolt reaches the wisp, and a killed wisp plays its death.
        ASSERT_TRUE(fight.WaitLines("tick", 4));
        const std::optional<sf::Image> after = fight.FreshShot();
        ASSERT_TRUE(after);
        if (Find(*after, Magenta).pixels < 20) {
            const std::optional<bool> shows = fight.TurnUntilWispShows(turns);
            ASSERT_TRUE(shows) << "a turn did not come\n" << fight.Out();
            gone = !*shows;
        }
    }
    EXPECT_TRUE(gone) << "the wisp still shows after twelve shots";
    EXPECT_NE(fight.Out().find("mag 11\n"), std::string::npos) << "gone before a shot was fired";
    const std::vector<int> health = HealthLines(fight.Out());
    ASSERT_FALSE(health.empty());
    EXPECT_GT(health.back(), 0) << fight.Out();

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
