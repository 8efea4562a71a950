// The demo played through as a first-time player would, against enemies that fight: the route on
// foot (level_walker.h) on the demo's own content, a cell at a time, with a look for enemies before
// each cell. An enemy in sight, or a wound from one out of sight (the player turns round to find
// it), is fought until none shows: turned to by what the screen shows, the Blaster fired at one
// further off, the Hatchet swung while stepping toward one without the Blaster or up close.
// A wound stops a walk at once. No step of a fight goes into lava (read from the level's map). The
// Blaster, health and armour lying a short way off the route are taken. The health left at each
// level's exit is printed. The copy only recolours the living enemies' pictures magenta so that the
// screen can find them.
//
// Not a test of the build: it measures how hard the demo is, and a run takes up to an hour.
// A look, a turn or a shot of this bot takes a second or two of the wall clock. The game runs at
// half its speed all the way (STOREY_FIGHT_SPEED=1: its own speed, fair at a load of 5 a core or
// more, where its frames' time is capped and it plays a fifth of a second in a wall second): the bot
// then reacts in about a person's quarter of a second of game time.
// STOREY_FIGHT_CELLARS_HEALTH=N plays Cellars alone, from its start with N health and the Blaster,
// as a player who left Courtyard with them would. STOREY_FIGHT_VERBOSE prints each blow and look.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "demo_menu_places.h"
#include "demo_mouse_turn.h"
#include "game_clock.h"
#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

enum class Move { Walk, Door };

struct Step {
    Move move;
    int column, row;  // the cell to reach: for a door, the cell behind it
    const char* what;
    bool before = false;  // a weapon lying a step away, seen at once: taken before fighting, unless
                          // an enemy stands in the way
};

// The route on foot, with the detours to the armour at the start, and to the health and the
// Blaster's ammunition in the south yard.
const Step kCourtyard[] = {
    {Move::Walk, 1, 1, "north to the armour"},
    {Move::Walk, 1, 3, "back to the start"},
    {Move::Walk, 3, 3, "east over the key"},
    {Move::Walk, 3, 6, "south to the plain door"},
    {Move::Door, 3, 8, "through the plain door into the south yard"},
    {Move::Walk, 4, 8, "east over the Blaster", true},
    {Move::Walk, 6, 8, "east"},
    {Move::Walk, 6, 9, "south over the health"},
    {Move::Walk, 6, 8, "back north"},
    {Move::Walk, 13, 8, "east"},
    {Move::Walk, 13, 9, "south over the ammunition"},
    {Move::Walk, 13, 8, "back north"},
    {Move::Walk, 3, 8, "back west to the plain door"},
    {Move::Door, 3, 6, "back through the plain door"},
    {Move::Walk, 3, 3, "north"},
    {Move::Walk, 7, 3, "east into the key door's alcove"},
    {Move::Door, 9, 3, "through the key door"},
    {Move::Walk, 17, 3, "east to the stairs down"},
};

// Cellars' route passes its Blaster, health, armour and ammunition.
const Step kCellars[] = {
    {Move::Walk, 2, 3, "west over the red key"},
    {Move::Door, 2, 5, "south through the start vault's door"},
    {Move::Walk, 2, 6, "over the green key"},
    {Move::Walk, 1, 6, "west"},
    {Move::Walk, 1, 10, "south to the foot of the stairs"},
    {Move::Walk, 4, 10, "east up the stairs onto the loft"},
    {Move::Walk, 5, 10, "over the Blaster"},
    {Move::Walk, 1, 10, "back down the stairs"},
    {Move::Walk, 1, 6, "north"},
    {Move::Walk, 3, 6, "east to the red key's door"},
    {Move::Door, 5, 6, "through the red key's door"},
    {Move::Walk, 5, 2, "north across the hall"},
    {Move::Walk, 8, 2, "east"},
    {Move::Door, 10, 2, "through the door to the lava room"},
    {Move::Walk, 10, 3, "south"},
    {Move::Walk, 13, 3, "east past the lava"},
    {Move::Door, 13, 5, "through the green key's door"},
    {Move::Walk, 13, 9, "south into the lower hall"},
    {Move::Walk, 14, 9, "east over the ammunition"},
    {Move::Walk, 8, 9, "west over the armour and the health"},
    {Move::Walk, 13, 9, "back east"},
    {Move::Walk, 13, 7, "north to the cell beside the exit"},
};

// Health and the weapon in hand whenever they change, the Blaster's magazine and ammunition, and a
// tick every quarter second of game time.
const char* const kProbe = R"(print frame
ticktime+=$global.deltaTime
if $ticktime >= 0.25 {
ticktime=0
print tick
}
player check hp hpnow
if $hpnow != $hpwas {
hpwas=$hpnow
print "hp $hpnow"
}
player check heldweapon inhand
if $inhand != $handwas {
handwas=$inhand
print "hand $inhand"
}
player check mag 2 magnow
if $magnow != $magwas {
magwas=$magnow
print "mag $magnow"
}
player check ammo 2 ammonow
if $ammonow != $ammowas {
ammowas=$ammonow
print "ammo $ammonow"
}
)";

// Magenta under any light the levels give: a dim cellar darkens it, and a warm lamp turns it
// crimson (a crawler under Cellars' lower hall lamp shows 107, 0, 55), but its green stays low.
bool Magenta(sf::Color c)
{
    return c.r > 2 * c.g + 24 && c.b > 2 * c.g + 24 && std::abs(c.r - c.b) < c.r / 2 + 20;
}

struct Blob {
    int pixels = 0;
    float x = 0, y = 0;
    int left = 0, right = 0;
    int Width() const { return right - left + 1; }
};

// The biggest magenta figure in the view, by runs of columns holding magenta, so that two enemies
// side by side are told apart. The whole height counts: a crawler close by shows below the
// heads-up display's top.
Blob FindEnemy(const sf::Image& shot)
{
    const unsigned width = shot.getSize().x, height = shot.getSize().y;
    std::vector<int> counts(width, 0);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            if (Magenta(shot.getPixel(x, y)))
                ++counts[x];
    Blob best;
    for (unsigned x = 0; x < width;) {
        if (counts[x] == 0) {
            ++x;
            continue;
        }
        unsigned end = x;
        int total = 0;
        while (end < width && (counts[end] > 0 || (end + 3 < width && counts[end + 3] > 0))) {
            total += counts[end];
            ++end;
        }
        if (total > best.pixels) {
            best = Blob();
            best.pixels = total;
            best.left = static_cast<int>(x);
            best.right = static_cast<int>(end) - 1;
        }
        x = end;
    }
    if (best.pixels == 0)
        return best;
    double sumX = 0, sumY = 0;
    for (unsigned y = 0; y < height; ++y)
        for (int x = best.left; x <= best.right; ++x)
            if (Magenta(shot.getPixel(static_cast<unsigned>(x), y))) {
                sumX += x;
                sumY += y;
            }
    best.x = static_cast<float>(sumX / best.pixels);
    best.y = static_cast<float>(sumY / best.pixels);
    return best;
}

bool TintPicture(const std::filesystem::path& path, sf::Color colour)
{
    sf::Image picture;
    if (!picture.loadFromFile(path.string()))
        return false;
    for (unsigned y = 0; y < picture.getSize().y; ++y)
        for (unsigned x = 0; x < picture.getSize().x; ++x)
            if (picture.getPixel(x, y).a > 0)
                picture.setPixel(x, y, sf::Color(colour.r, colour.g, colour.b, picture.getPixel(x, y).a));
    return picture.saveToFile(path.string());
}

int LastNumber(const std::string& output, const std::string& word, int otherwise)
{
    const std::size_t at = output.rfind("\n" + word + " ");
    return at == std::string::npos ? otherwise : std::atoi(output.c_str() + at + word.size() + 2);
}

constexpr int kHatchet = 1, kBlaster = 2;
constexpr int kSeen = 30;  // magenta pixels that make an enemy
// An enemy this wide on the screen is within the Hatchet's 48 units: with the view's 75 degrees
// across 720 rows, a wisp (25.6 units wide) is then about 44 units off and a crawler (30.7) 52, the
// blow striking their near side (radius 8 and 20).
constexpr int kHatchetReachWidth = 280;

// The view's 75 degrees across 720 rows: a pixel off the window's middle is tan(37.5 degrees) / 360
// of the distance ahead off the line of sight, across or up.
constexpr float kSlopePerPixel = 0.7673f / 360.0f;
constexpr int kQuarterTurn = 600;  // counts

float CountsToDegrees(int counts)
{
    return std::abs(static_cast<float>(counts)) * kDegreesPerCount;
}

// The mouse counts that turn the view onto a point `pixels` off the middle of the window.
int CountsToTurn(float pixels)
{
    return static_cast<int>(std::lround(std::atan(pixels * kSlopePerPixel) * 57.29578f / kDegreesPerCount));
}

using Cells = std::set<std::pair<int, int>>;

// The ground cells of a level whose floor burns (thing 64 of the map's last layer).
Cells LavaCells(const std::filesystem::path& map)
{
    constexpr int kThingLayer = 4;
    constexpr uint16_t kLava = 64;
    MapWords words(map);
    Cells cells;
    if (!words.Whole())
        return cells;
    for (int row = 0; row < words.Height(); ++row)
        for (int column = 0; column < words.Width(); ++column)
            if (words.At(kThingLayer, 0, column, row) == kLava)
                cells.insert({column, row});
    return cells;
}

class Fighter {
public:
    Fighter(std::string window, std::string output, LevelWalker& walker, std::map<std::string, Cells> lava)
        : window_(std::move(window)), output_(std::move(output)), walker_(walker), lava_(std::move(lava))
    {
    }

    int Health() const { return LastNumber(ReadFileBytes(output_), "hp", 100); }
    bool Dead() const { return Health() <= 0; }
    bool HurtSinceLook() const { return Health() < healthSeen_; }
    void TookBlaster() { blaster_ = true; }
    // Neither in the magazine nor in the pack: the Hatchet until ammunition is picked up.
    bool BlasterEmpty() const
    {
        const std::string output = ReadFileBytes(output_);
        return LastNumber(output, "ammo", -1) == 0 && LastNumber(output, "mag", -1) == 0;
    }
    // Takes the wounds so far as seen: the walk goes on whatever hurt the player.
    void Unhurt() { healthSeen_ = Health(); }
    int Shots() const { return shots_; }

    // Fights whatever shows, or whatever hurt the player since the last look, until none is left.
    void FightAround()
    {
        bool hurt = HurtSinceLook();
        bool fought = false;
        int steps = 0;
        int healthAtLook = healthSeen_;
        for (int round = 0; round < 400 && !Dead(); ++round) {
            std::optional<sf::Image> shot = Fresh();
            if (!shot)
                break;
            Blob enemy = FindEnemy(*shot);
            if (enemy.pixels < kSeen) {
                if (!hurt)
                    break;
                // A wisp that has drifted onto the player is seen from no side: a few steps away
                // (back, or aside when a wall is behind), then a look round again.
                bool found = LookRound(enemy);
                for (const char* away : {"s", "a", "d", "w"}) {
                    if (found)
                        break;
                    if (!SafeToward(away))
                        continue;
                    Press(away, 3);
                    found = LookRound(enemy);
                }
                if (verbose_)
                    std::fprintf(stderr, "  hurt to %d: %s\n", Health(), found ? "found it" : "found nothing");
                if (!found)
                    break;
            }
            // Hurt while the enemy in sight stands far off: something nearer may be biting from
            // aside or behind. Looked for once a wound.
            if (hurt && enemy.Width() < 60 && Health() < healthAtLook) {
                healthAtLook = Health();
                FaceNearest();
                continue;
            }
            fought = true;
            // The Blaster at range, the Hatchet up close; a player keeps the weapon in hand in
            // between rather than switch at every step.
            int weapon = Holding();
            if (!blaster_ || BlasterEmpty() || enemy.Width() > 320)
                weapon = kHatchet;
            else if (enemy.Width() < 160 || weapon != kHatchet)
                weapon = kBlaster;
            if (Holding() != weapon) {
                HoldKeyUntil(
                    window_, std::to_string(weapon), [&]() { return Holding() == weapon; }, 20s);
                continue;
            }
            // The Hatchet's blow needs the enemy ahead, not level with the eye.
            const float dx = enemy.x - 640, dy = weapon == kHatchet ? 0.0f : enemy.y - 360;
            const float slack = std::max(10.0f, 0.25f * static_cast<float>(enemy.Width()));
            if (std::abs(dx) > slack || std::abs(dy) > 50.0f) {
                Turn(CountsToTurn(dx), CountsToTurn(dy));
                continue;
            }
            // Out of the Hatchet's reach: a step toward it while swinging (the picture shows the
            // glow more than the body, so its width only says "far" or "near"), at most several
            // cells' worth, and never into lava.
            const bool closer = weapon == kHatchet && enemy.Width() < kHatchetReachWidth && steps < 40
                                && SafeToward("w");
            steps += closer;
            if (verbose_)
                std::fprintf(stderr, "  %s at %.0f, %d wide%s\n", weapon == kHatchet ? "swing" : "shot", enemy.x,
                             enemy.Width(), closer ? ", stepping closer" : "");
            Fire(closer);
            ++shots_;
            WaitLines("tick", weapon == kBlaster ? 2 : 1);
            // Struck at: what hurt the player is being fought. Lost from sight after a turn, it is
            // looked for again until then.
            hurt = false;
            NoteHurt(hurt);
        }
        if (fought)
            LevelView();
        healthSeen_ = Health();
    }

private:
    // Whether holding the key a moment keeps the player off lava: the cells up to a cell and a half
    // along the key's way, from the printed place and yaw (yaw 0 faces north, 90 west).
    bool SafeToward(const std::string& key)
    {
        const std::optional<PlayerPlace> place = walker_.Place();
        if (!place)
            return true;
        const float yaw = static_cast<float>(place->yaw) * 3.14159265f / 180.0f;
        const float ahead[2] = {-std::sin(yaw), -std::cos(yaw)};  // columns, rows
        float way[2] = {ahead[0], ahead[1]};
        if (key == "s")
            way[0] = -ahead[0], way[1] = -ahead[1];
        else if (key == "d")
            way[0] = -ahead[1], way[1] = ahead[0];
        else if (key == "a")
            way[0] = ahead[1], way[1] = -ahead[0];
        const Cells& lava = lava_[place->level];
        for (const float cells : {0.3f, 0.7f, 1.1f, 1.5f}) {
            const int column = static_cast<int>(std::floor(place->column + way[0] * cells));
            const int row = static_cast<int>(std::floor(place->row + way[1] * cells));
            if (lava.count({column, row}) != 0)
                return false;
        }
        return true;
    }

    int Holding() const { return LastNumber(ReadFileBytes(output_), "hand", 0); }

    void NoteHurt(bool& hurt)
    {
        if (Health() < healthSeen_)
            hurt = true;
        healthSeen_ = Health();
    }

    // The view level again after a fight (a key the demo binds to nothing runs a script for it).
    void LevelView()
    {
        const std::size_t before = LinesEqual(output_, "level");
        HoldKeyUntil(
            window_, "F12", [&]() { return LinesEqual(output_, "level") > before; }, 20s);
    }

    bool WaitLines(const std::string& line, std::size_t count) const
    {
        const std::size_t from = LinesEqual(output_, line);
        const LoadScaledDeadline deadline(30s);
        while (LinesEqual(output_, line) < from + count) {
            if (deadline.Passed())
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    std::optional<sf::Image> Fresh() const
    {
        sf::Image shot;
        if (!WaitLines("frame", 2) || !SaveWindowShot(window_, "view.bmp") || !shot.loadFromFile("view.bmp"))
            return std::nullopt;
        return shot;
    }

    // A look each quarter turn, then the view turns back to where the widest enemy showed.
    void FaceNearest()
    {
        int best = 0, widest = 0;
        for (int quarter = 0; quarter < 4; ++quarter) {
            if (quarter > 0)
                Turn(kQuarterTurn, 0);
            std::optional<sf::Image> shot = Fresh();
            if (!shot)
                return;
            const Blob seen = FindEnemy(*shot);
            if (seen.pixels >= kSeen && seen.Width() > widest) {
                widest = seen.Width();
                best = quarter;
            }
        }
        for (int quarter = 3; quarter % 4 != best; ++quarter)
            Turn(kQuarterTurn, 0);
        if (verbose_)
            std::fprintf(stderr, "  looked round for the nearest: %d wide, %d quarters round\n", widest, best);
    }

    // Turns an eighth of a turn at a time until an enemy shows; false when none does.
    bool LookRound(Blob& enemy)
    {
        for (int turn = 0; turn < 8; ++turn) {
            Turn(300, 0);
            std::optional<sf::Image> shot = Fresh();
            if (!shot)
                return false;
            enemy = FindEnemy(*shot);
            if (enemy.pixels >= kSeen)
                return true;
        }
        return false;
    }

    // Turns by mouse counts and waits (a second of game time at most) until the printed yaw shows the
    // turn taken, so that the next look sees the view turned; a turn only up or down is not waited on.
    void Turn(int x, int y)
    {
        const std::optional<PlayerPlace> before = walker_.Place();
        WindowAction(window_, "mousemove_relative -- " + std::to_string(x) + " " + std::to_string(y));
        if (!before || CountsToDegrees(x) < 1.0f)
            return;
        for (int tick = 0; tick < 4; ++tick) {
            const std::optional<PlayerPlace> now = walker_.Place();
            if (now && now->yaw != before->yaw)
                return;
            WaitLines("tick", 1);
        }
    }

    // Fires (swings) for a tick of game time, going forward meanwhile when asked.
    void Fire(bool forward) const
    {
        WindowAction(window_, forward ? "keydown w mousedown 1" : "mousedown 1");
        WaitLines("tick", 1);
        WindowAction(window_, forward ? "mouseup 1 keyup w" : "mouseup 1");
    }

    // Holds a key for the ticks of game time.
    void Press(const std::string& key, std::size_t ticks) const
    {
        WindowAction(window_, "keydown " + key);
        WaitLines("tick", ticks);
        WindowAction(window_, "keyup " + key);
    }

    std::string window_;
    std::string output_;
    LevelWalker& walker_;
    std::map<std::string, Cells> lava_;  // by level
    bool verbose_ = std::getenv("STOREY_FIGHT_VERBOSE") != nullptr;
    int healthSeen_ = 100;
    int shots_ = 0;
    bool blaster_ = false;
};

// Back onto the middle line of the player's cell, which a fight may have left: across the rows
// first, then along the row to the middle.
void Recentre(LevelWalker& walker)
{
    const std::optional<PlayerPlace> place = walker.Place();
    if (!place)
        return;
    const int column = static_cast<int>(place->column), row = static_cast<int>(place->row);
    const float middle = static_cast<float>(row) + 0.5f;
    if (std::abs(place->column - (static_cast<float>(column) + 0.5f)) >= 0.3f
        && std::abs(place->row - middle) >= 0.3f) {
        walker.Face(place->row < middle ? Heading::South : Heading::North);
        walker.HoldForwardUntil([&]() { return std::abs(walker.Place()->row - middle) < 0.25f; }, 10s);
    }
    walker.WalkTo(column, row);
}

bool OnTheWay(int column, int row, int fromColumn, int fromRow, int toColumn, int toRow)
{
    const auto between = [](int v, int a, int b) { return std::min(a, b) <= v && v <= std::max(a, b); };
    return between(column, fromColumn, toColumn) && between(row, fromRow, toRow);
}

// Back to the cell a step started from when a fight carried the player off the step's way: along
// the column, then the row, or the other way round.
void BackOnTheWay(LevelWalker& walker, int column, int row)
{
    const std::optional<PlayerPlace> place = walker.Place();
    if (!place)
        return;
    const int c = static_cast<int>(place->column), r = static_cast<int>(place->row);
    if (!(walker.WalkTo(c, row) && walker.WalkTo(column, row)))
        walker.WalkTo(column, r) && walker.WalkTo(column, row);
}

std::pair<int, int> NextCell(const PlayerPlace& place, int column, int row)
{
    const int c = static_cast<int>(place.column), r = static_cast<int>(place.row);
    if (c != column)
        return {c + (column > c ? 1 : -1), r};
    if (r != row)
        return {c, r + (row > r ? 1 : -1)};
    return {c, r};
}

::testing::AssertionResult Walk(LevelWalker& walker, Fighter& fighter, const Step& step)
{
    walker.ForgetTrail();
    const std::optional<PlayerPlace> start = walker.Place();
    if (!start)
        return ::testing::AssertionFailure() << "no place printed";
    const int fromColumn = static_cast<int>(start->column), fromRow = static_cast<int>(start->row);
    for (int attempt = 0; attempt < 80 && !fighter.Dead(); ++attempt) {
        const std::optional<PlayerPlace> before = walker.Place();
        if (!before)
            break;
        if (before->In(step.column, step.row))
            return ::testing::AssertionSuccess();
        if (step.before && attempt < 3)
            fighter.Unhurt();
        else
            fighter.FightAround();
        Recentre(walker);
        if (const std::optional<PlayerPlace> now = walker.Place();
            now
            && !OnTheWay(static_cast<int>(now->column), static_cast<int>(now->row), fromColumn, fromRow, step.column,
                         step.row))
            BackOnTheWay(walker, fromColumn, fromRow);
        if (step.move == Move::Door) {
            if (walker.PassDoor(step.column, step.row))
                return ::testing::AssertionSuccess();
            continue;
        }
        const std::optional<PlayerPlace> here = walker.Place();
        if (!here)
            break;
        const auto [c, r] = NextCell(*here, step.column, step.row);
        walker.WalkTo(c, r);
    }
    return ::testing::AssertionFailure() << step.what << " (" << step.column << ", " << step.row << "), health "
                                         << fighter.Health() << "\n"
                                         << walker.Trail();
}

}  // namespace

TEST(StoreyFightingWalk, NewcomerFightsThroughBothLevels)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, data, std::filesystem::copy_options::recursive);
    const char* const speed = std::getenv("STOREY_FIGHT_SPEED");
    const char* const cellarsStart = std::getenv("STOREY_FIGHT_CELLARS_HEALTH");
    const std::string speedLine = std::string("settings set timescale ") + (speed ? speed : "0.5") + "\n";
    for (const char* level : {"Courtyard", "Cellars"}) {
        const std::filesystem::path loop = data / "Scripts" / (std::string(level) + "_loop.script");
        std::string start;
        if (cellarsStart && std::string(level) == "Cellars")
            start = std::string("if $fightstart != 1 {\nfightstart=1\nplayer sethp ") + cellarsStart
                    + "\ngive weapon 2\n}\n";
        WriteFileBytes(loop, ReadFileBytes(loop) + speedLine + start + kProbe);
        ASSERT_TRUE(PrintPlaceInLoop(data, level));
    }
    WriteFileBytes(data / "Scripts" / "Level.script",
                   "player check rotation lp ly\nplayer rotation 0 $ly\nprint level\n");
    ASSERT_TRUE(WriteConfigWithBinding(data, "Level.script=f12"));
    // Pictures 0 to 6 show a living enemy; 7 its remains.
    for (const char* name : {"Wisp", "Crawler"})
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(TintPicture(data / "Sprites" / "Enemies" / (std::string(name) + std::to_string(i) + ".png"),
                                    sf::Color::Magenta));

    std::vector<std::string> arguments{"-data", data.string()};
    if (cellarsStart)
        arguments.insert(arguments.end(), {"-map", "1"});
    StoreyProcess storey(arguments, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    if (!cellarsStart)
        ASSERT_TRUE(ClickInk(*window, kNewGame, "New game", 40s));
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
    LevelWalker walker(*window, "stdout.txt");
    std::map<std::string, Cells> lava;
    for (const char* level : {"Courtyard", "Cellars"})
        lava[level] = LavaCells(data / "Maps" / (std::string(level) + ".map"));
    ASSERT_EQ(lava["Cellars"].size(), 6u);
    Fighter fighter(*window, "stdout.txt", walker, lava);
    // At most four looks a second between the walker's own checks.
    auto lastLook = std::chrono::steady_clock::now();
    walker.StopWhen([&]() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastLook < 250ms)
            return false;
        lastLook = now;
        return fighter.HurtSinceLook();
    });
    const auto started = std::chrono::steady_clock::now();
    const auto report = [&](const char* what) {
        const long seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "%4lds %s: health %d\n", seconds, what, fighter.Health());
    };
    int courtyardHealth = 1;
    if (!cellarsStart) {
        ASSERT_TRUE(walker.WaitForLevel("Courtyard", 30s)) << ReadFileBytes("stdout.txt");
        for (const Step& step : kCourtyard) {
            ASSERT_TRUE(Walk(walker, fighter, step));
            report(step.what);
            if (step.column == 4 && step.row == 8)
                fighter.TookBlaster();
        }
        fighter.FightAround();
        courtyardHealth = fighter.Health();
        std::fprintf(stderr, "health at Courtyard's exit: %d\n", courtyardHealth);
        walker.HoldForwardUntil([&]() { return walker.Place("Courtyard")->column >= 18.0f; }, 30s);
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
    } else {
        fighter.TookBlaster();
    }
    ASSERT_TRUE(walker.WaitForLevel("Cellars", 60s)) << walker.Trail();
    std::fprintf(stderr, "Cellars starts with health %d\n", fighter.Health());

    for (const Step& step : kCellars) {
        ASSERT_TRUE(Walk(walker, fighter, step));
        report(step.what);
    }
    fighter.FightAround();
    const int cellarsHealth = fighter.Health();
    std::fprintf(stderr, "health at Cellars' exit: %d (shots %d)\n", cellarsHealth, fighter.Shots());
    EXPECT_GT(courtyardHealth, 0);
    EXPECT_GT(cellarsHealth, 0);

    storey.Signal(SIGTERM);
    EXPECT_EQ(storey.WaitForExit(60s), std::optional<int>(0));
}
