#pragma once
// Walking the demo's levels with the keys and the mouse only, steered by where the player is: lines
// added to a level's loop script print the player's place whenever it changes, and the walker reads
// them from the game's standard output. It turns with the mouse to a heading along the grid, holds
// "w" (or "s" to step back) until the player stands in the middle of the cell asked for, and uses
// doors with "e". Every wait is on what the script prints: each frame it also prints the game time
// (game_time.h), the place finer and the cell the view aims at, so that a key is held until a frame
// shows it took, and "the player has stopped" is counted in game time, however slow the frames. A
// LoadScaledDeadline bounds each wait, so a busy machine only makes it slower.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game_time.h"

// One printed place: the level's name, column and row in cells (to a sixteenth), the storey, the
// yaw in whole degrees and the first two keys.
struct PlayerPlace {
    std::string level;
    float column = 0.0f;
    float row = 0.0f;
    int storey = 0;
    int yaw = 0;
    bool key1 = false;
    bool key2 = false;
    bool In(int c, int r) const { return static_cast<int>(column) == c && static_cast<int>(row) == r; }
};

// Loop-script lines that print `line` (its "$" names filled in) in the first run and whenever one of
// the named variables has changed since the last run. They use the variables "changed" and "last"
// followed by each name.
std::string PrintWhenChanged(const std::vector<std::string>& names, const std::string& line);

// Appends to the level's loop script in the data folder ("Scripts/LEVEL_loop.script") the lines
// that print "at LEVEL COLUMNx16 ROWx16 STOREY YAW KEY1 KEY2" whenever one of them changes, and each
// frame "fine COLUMNx1024 ROWx1024 AIMCOLUMN AIMROW" and the game time (PrintGameTime); false when the
// script could not be written.
bool PrintPlaceInLoop(const std::filesystem::path& data, const std::string& level);

enum class Heading { North, East, South, West };

class LevelWalker {
public:
    // The game's window and the file that receives its standard output.
    LevelWalker(std::string window, std::string output);

    // The last place printed, if any; `level` set: the last place printed in that level.
    std::optional<PlayerPlace> Place(const std::string& level = {});
    // Waits until a place of that level is printed.
    std::optional<PlayerPlace> WaitForLevel(const std::string& level, std::chrono::seconds timeout);

    // Turns with the mouse until the printed yaw is the heading's.
    bool Face(Heading heading);
    // Walks to the middle of the cell, which must lie along the player's row or column: turned that
    // way, forward, then back or on again until the player stands within a tenth of a cell of the
    // middle. False, with what happened in Trail(), when the player stopped on the way.
    bool WalkTo(int column, int row);
    // From in front of a door: use (held until the view no longer aims at the door's cell), then walk
    // to the cell beyond the door, at most three times.
    bool PassDoor(int column, int row);
    // Holds the key until the test says done or the player has stood still for a while of game
    // time. A level that ends stops the script's lines: then only `done` can say so.
    void HoldUntil(const std::string& key, const std::function<bool()>& done, std::chrono::seconds timeout);
    void HoldForwardUntil(const std::function<bool()>& done, std::chrono::seconds timeout)
    {
        HoldUntil("w", done, timeout);
    }
    // Waits until the player has stood still (place and yaw) for a while of game time, counted in
    // frames that began after the call; false when the frames stopped coming.
    bool Settle();
    // The game time printed so far.
    const GameTimeSum& Clock();

    // A walk, a turn or a door in progress gives up (false) as soon as `stop` answers true: a player
    // who is hurt on the way stops to look round. Unset: never.
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

    // What the walker did and saw since the last ForgetTrail, for failure messages.
    const std::string& Trail() const { return trail_; }
    void ForgetTrail() { trail_.clear(); }

private:
    void ReadNew();
    // Holds the key until the player, going along the heading (or back against it), comes near
    // `target` (a column or row in cells), or only taps it when the player is near already; false
    // when the player stopped moving first.
    bool Hold(const std::string& key, Heading heading, float target, bool forward);
    // Whether the player has not moved (by a printed place) for the span of game time since `from`.
    bool StoodSince(double from, double span) const;
    bool Stopped() const { return stop_ && stop_(); }

    std::string window_;
    std::string output_;
    std::size_t readUpTo_ = 0;
    std::string pending_;
    std::optional<PlayerPlace> last_;
    std::map<std::string, PlayerPlace> lastIn_;  // by level
    GameTimeSum clock_;
    std::string fine_;        // the last "fine" line's place
    std::size_t nudges_ = 0;  // frames whose fine place or yaw changed
    double lastNudge_ = 0.0;  // the game time of the last of them
    double lastStep_ = 0.0;   // the game time of the last change of the printed place
    int aimColumn_ = -1, aimRow_ = -1;
    bool changed_ = false, stepped_ = false;  // since the last "time" line
    std::chrono::milliseconds tap_{40};       // how long a short step holds its key
    std::string trail_;
    std::function<bool()> stop_;
};
