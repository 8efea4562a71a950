#include "level_walker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "demo_mouse_turn.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr int kLargestMove = 300;  // counts in one motion, well inside the window
constexpr float kClose = 0.1f;     // cells from a cell's middle that count as there
constexpr float kLead = 0.4f;      // cells before the target at which a walk lets go
constexpr float kTapBelow = 0.5f;  // cells from the target within which the key is only tapped
// Game milliseconds: a walk eases to a stop in an eighth of a second; a held key that moves nothing
// for a second and a half has met something.
constexpr double kSettled = 300.0;
constexpr double kStopped = 1500.0;
constexpr auto kPoll = 15ms;

int YawOf(Heading heading)
{
    switch (heading) {
        case Heading::North:
            return 0;
        case Heading::East:
            return -90;
        case Heading::South:
            return 180;
        default:
            return 90;
    }
}

// The turn from `from` to `to`, in (-180, 180].
int Turn(int from, int to)
{
    int turn = (to - from) % 360;
    if (turn > 180)
        turn -= 360;
    if (turn <= -180)
        turn += 360;
    return turn;
}

bool AlongColumns(Heading heading)
{
    return heading == Heading::East || heading == Heading::West;
}

// How far the place lies along the heading, in cells: later cells of the heading have larger values.
float Along(Heading heading, float column, float row)
{
    switch (heading) {
        case Heading::North:
            return -row;
        case Heading::East:
            return column;
        case Heading::South:
            return row;
        default:
            return -column;
    }
}

std::string Describe(const PlayerPlace& p)
{
    std::ostringstream text;
    text << p.level << " (" << p.column << ", " << p.row << ") storey " << p.storey << " yaw " << p.yaw << " keys "
         << p.key1 << p.key2;
    return text.str();
}

// Each change of the place is one line. No name here begins another one: a script reads "$ab" as
// "a" followed by "b" when there is a variable "a".
std::string PlaceLines(const std::string& level)
{
    std::string lines =
        "player check position atx atz aty\n"
        "player check rotation lookpitch lookyaw\n"
        "player check key 0 keya\n"
        "player check key 1 keyb\n"
        "colx=$atx\n"
        "colx*=16\n"
        "colx=FLOOR($colx)\n"
        "rowz=$atz\n"
        "rowz*=16\n"
        "rowz=FLOOR($rowz)\n"
        "storeyn=FLOOR($aty)\n"
        "yawn=ROUND($lookyaw)\n";
    // Finer, each frame: the smallest step a tap makes shows, and the view's aim through a door.
    const std::string fine =
        "finex=$atx\n"
        "finex*=1024\n"
        "finex=FLOOR($finex)\n"
        "finez=$atz\n"
        "finez*=1024\n"
        "finez=FLOOR($finez)\n"
        "player check aimtile aimcol aimrow aimstorey\n"
        "print \"fine $finex $finez $aimcol $aimrow\"\n";
    return lines
           + PrintWhenChanged({"colx", "rowz", "storeyn", "yawn", "keya", "keyb"},
                              "at " + level + " $colx $rowz $storeyn $yawn $keya $keyb")
           + fine + PrintGameTime();
}

}  // namespace

std::string PrintWhenChanged(const std::vector<std::string>& names, const std::string& line)
{
    std::string lines = "changed=0\n";
    for (const std::string& name : names)
        lines += "if $" + name + " != $last" + name + " {\nchanged=1\nlast" + name + "=$" + name + "\n}\n";
    return lines + "if $changed == 1 {\nprint \"" + line + "\"\n}\n";
}

bool PrintPlaceInLoop(const std::filesystem::path& data, const std::string& level)
{
    const std::filesystem::path script = data / "Scripts" / (level + "_loop.script");
    const std::string before = std::filesystem::exists(script) ? ReadFileBytes(script) : std::string();
    WriteFileBytes(script, before + PlaceLines(level));
    return ReadFileBytes(script) == before + PlaceLines(level);
}

LevelWalker::LevelWalker(std::string window, std::string output)
    : window_(std::move(window)), output_(std::move(output))
{
}

void LevelWalker::ReadNew()
{
    std::ifstream in(output_, std::ios::binary);
    if (!in)
        return;
    in.seekg(static_cast<std::streamoff>(readUpTo_));
    const std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    readUpTo_ += added.size();
    pending_ += added;
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string text = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (clock_.Take(text)) {
            // The frame's other lines came before its time.
            if (changed_) {
                ++nudges_;
                lastNudge_ = clock_.total;
            }
            if (stepped_)
                lastStep_ = clock_.total;
            changed_ = stepped_ = false;
            continue;
        }
        std::istringstream line(text);
        std::string word;
        if (!(line >> word))
            continue;
        if (word == "fine") {
            std::string x, z;
            if (!(line >> x >> z >> aimColumn_ >> aimRow_))
                continue;
            changed_ = changed_ || fine_ != x + " " + z;
            fine_ = x + " " + z;
            continue;
        }
        PlayerPlace p;
        float x16 = 0.0f, z16 = 0.0f;
        int key1 = 0, key2 = 0;
        if (word != "at" || !(line >> p.level >> x16 >> z16 >> p.storey >> p.yaw >> key1 >> key2))
            continue;
        p.column = x16 / 16.0f;
        p.row = z16 / 16.0f;
        p.key1 = key1 != 0;
        p.key2 = key2 != 0;
        changed_ = stepped_ = true;
        last_ = p;
        lastIn_[p.level] = p;
    }
}

const GameTimeSum& LevelWalker::Clock()
{
    ReadNew();
    return clock_;
}

bool LevelWalker::StoodSince(double from, double span) const
{
    return clock_.total - std::max(from, lastStep_) >= span;
}

std::optional<PlayerPlace> LevelWalker::Place(const std::string& level)
{
    ReadNew();
    if (level.empty())
        return last_;
    const auto found = lastIn_.find(level);
    return found == lastIn_.end() ? std::nullopt : std::optional<PlayerPlace>(found->second);
}

std::optional<PlayerPlace> LevelWalker::WaitForLevel(const std::string& level, std::chrono::seconds timeout)
{
    // A level that does not print its place within a few seconds may be held by its opening scene,
    // whose crosshair-topped view looked like the level to the title pass.
    const LoadScaledDeadline deadline(timeout);
    auto nudgeAt = std::chrono::steady_clock::now() + 5s;
    while (!Place(level) && !deadline.Passed()) {
        if (std::chrono::steady_clock::now() > nudgeAt) {
            NudgeOpeningScene(window_);
            nudgeAt = std::chrono::steady_clock::now() + 5s;
        }
        std::this_thread::sleep_for(100ms);
    }
    return Place(level);
}

bool LevelWalker::Settle()
{
    // The frame printed next may have begun before the call; the ones after it did not.
    const std::size_t first = Clock().frames + 1;
    double from = -1.0;
    const LoadScaledDeadline deadline(30s);
    while (!deadline.Passed()) {
        ReadNew();
        if (from < 0.0 && clock_.frames >= first)
            from = clock_.total;
        if (from >= 0.0 && clock_.frames > first && clock_.total - std::max(from, lastNudge_) >= kSettled)
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    trail_ += "the frames stopped coming\n";
    return false;
}

bool LevelWalker::Face(Heading heading)
{
    const int yaw = YawOf(heading);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::optional<PlayerPlace> p = Place();
        if (!p || Stopped())
            return false;
        const int turn = Turn(p->yaw, yaw);
        if (std::abs(turn) <= 1)
            return true;
        int counts = static_cast<int>(std::lround(-turn / kDegreesPerCount));
        while (counts != 0) {
            // Each motion waits for the yaw it turns: the game takes the pointer back to the
            // window's middle once a frame, and two motions in one frame could reach its edge.
            const int step = std::clamp(counts, -kLargestMove, kLargestMove);
            const int before = Place()->yaw;
            WindowAction(window_, "mousemove_relative -- " + std::to_string(step) + " 0");
            counts -= step;
            const LoadScaledDeadline turned(10s);
            while (!turned.Passed() && Place()->yaw == before)
                std::this_thread::sleep_for(kPoll);
        }
        const LoadScaledDeadline deadline(10s);
        while (!deadline.Passed() && std::abs(Turn(Place()->yaw, yaw)) > 1)
            std::this_thread::sleep_for(50ms);
        Settle();
    }
    trail_ += "could not face " + std::to_string(yaw) + " from " + Describe(*Place()) + "\n";
    return false;
}

bool LevelWalker::Hold(const std::string& key, Heading heading, float target, bool forward)
{
    const auto left = [&]() {
        const PlayerPlace p = *Place();
        return Along(heading, target, target) - Along(heading, p.column, p.row);
    };
    const double from = Clock().total;
    const float before = left();
    if (std::abs(before) < kTapBelow) {
        // Near the target only a tap, in one xdotool call so that its length is the one asked: a
        // release that waited for the place printed would come frames late and overshoot. A tap
        // no frame saw moves nothing, and is tapped again longer until one does; one that
        // overshot makes the next shorter.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const std::size_t nudges = nudges_;
            const std::string seconds = std::to_string(static_cast<double>(tap_.count()) / 1000.0);
            WindowAction(window_, "keydown " + key + " sleep " + seconds + " keyup " + key);
            if (!Settle())
                return false;
            if (nudges_ == nudges) {
                tap_ = std::min(tap_ * 2, std::chrono::milliseconds(1000));
                continue;
            }
            const float after = left();
            if (std::abs(after) > std::abs(before) || (after > 0.0f) != (before > 0.0f))
                tap_ = std::max(tap_ / 2, std::chrono::milliseconds(5));
            return true;
        }
        return true;
    }
    WindowAction(window_, "keydown " + key);
    const LoadScaledDeadline deadline(60s);
    bool moving = true;
    while (!deadline.Passed()) {
        const float l = left();
        if (forward ? l <= kLead : l >= -kLead)
            break;
        if (StoodSince(from, kStopped) || Stopped()) {
            moving = false;
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    WindowAction(window_, "keyup " + key);
    return moving;
}

bool LevelWalker::WalkTo(int column, int row)
{
    std::optional<PlayerPlace> p = Place();
    if (!p)
        return false;
    const float tc = static_cast<float>(column) + 0.5f, tr = static_cast<float>(row) + 0.5f;
    Heading heading;
    if (std::abs(p->column - tc) < 0.4f)
        heading = tr < p->row ? Heading::North : Heading::South;
    else if (std::abs(p->row - tr) < 0.4f)
        heading = tc > p->column ? Heading::East : Heading::West;
    else {
        trail_ +=
            "(" + std::to_string(column) + ", " + std::to_string(row) + ") is not in line with " + Describe(*p) + "\n";
        return false;
    }
    const float target = AlongColumns(heading) ? tc : tr;
    const auto left = [&]() {
        const PlayerPlace now = *Place();
        return Along(heading, target, target) - Along(heading, now.column, now.row);
    };
    if (std::abs(left()) <= kClose)
        return true;
    if (!Face(heading))
        return false;
    for (int pass = 0; pass < 12; ++pass) {
        if (Stopped())
            return false;
        const float l = left();
        if (std::abs(l) <= kClose)
            return true;
        const bool moved = Hold(l > 0.0f ? "w" : "s", heading, target, l > 0.0f);
        Settle();
        trail_ += std::string(l > 0.0f ? "  w" : "  s") + " to " + Describe(*Place()) + "\n";
        if (!moved) {
            trail_ += "stopped on the way to (" + std::to_string(column) + ", " + std::to_string(row) + ") at "
                      + Describe(*Place()) + "\n";
            return false;
        }
    }
    const bool there = std::abs(left()) <= 1.5f * kClose;
    if (!there)
        trail_ += "did not settle at (" + std::to_string(column) + ", " + std::to_string(row)
                  + "): " + Describe(*Place()) + "\n";
    return there;
}

bool LevelWalker::PassDoor(int column, int row)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (Stopped())
            return false;
        const std::optional<PlayerPlace> p = Place();
        if (!p)
            return false;
        const float tc = static_cast<float>(column) + 0.5f, tr = static_cast<float>(row) + 0.5f;
        const Heading heading = std::abs(p->column - tc) < 0.4f ? (tr < p->row ? Heading::North : Heading::South)
                                                                : (tc > p->column ? Heading::East : Heading::West);
        if (!Face(heading))
            return false;
        // The door stands in the cell between; the view aims past it once its leaf has moved aside.
        const int doorColumn = static_cast<int>(p->column) + (heading == Heading::East) - (heading == Heading::West);
        const int doorRow = static_cast<int>(p->row) + (heading == Heading::South) - (heading == Heading::North);
        const bool open = HoldKeyUntil(
            window_, "e",
            [&] {
                ReadNew();
                return aimColumn_ != doorColumn || aimRow_ != doorRow || Stopped();
            },
            30s);
        if (!open)
            trail_ += "the view still aims at the door (" + std::to_string(doorColumn) + ", " + std::to_string(doorRow)
                      + ") from " + Describe(*Place()) + "\n";
        if (WalkTo(column, row))
            return true;
    }
    return false;
}

void LevelWalker::HoldUntil(const std::string& key, const std::function<bool()>& done, std::chrono::seconds timeout)
{
    const double from = Clock().total;
    WindowAction(window_, "keydown " + key);
    const LoadScaledDeadline deadline(timeout);
    while (!deadline.Passed() && !done()) {
        ReadNew();
        if (StoodSince(from, kStopped))
            break;
        std::this_thread::sleep_for(50ms);
    }
    WindowAction(window_, "keyup " + key);
}
