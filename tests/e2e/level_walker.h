#pragma once
// Walking the demo's levels with the keys and the mouse only, steered by where the player is: lines
// added to a level's loop script print the player's place whenever it changes, and the walker reads
// them from the game's standard output. It turns with the mouse to a heading along the grid, holds
// "w" (or "s" to step back) until the player stands in the middle of the cell asked for, and uses
// doors with "e". Each move waits with a LoadScaledDeadline, so a busy machine only makes it slower.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
// that print "at LEVEL COLUMNx16 ROWx16 STOREY YAW KEY1 KEY2" whenever one of them changes; false when
// the script could not be written.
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
    // From in front of a door: use, then walk to the cell beyond the door. Uses again when the way
    // stays shut (a press during a long frame goes unseen), at most three times.
    bool PassDoor(int column, int row);
    // Holds "w" until the printed place stops changing for a while, or the test says done.
    void HoldForwardUntil(const std::function<bool()>& done, std::chrono::seconds timeout);

    // What the walker did and saw since the last ForgetTrail, for failure messages.
    const std::string& Trail() const { return trail_; }
    void ForgetTrail() { trail_.clear(); }

private:
    void ReadNew();
    // Holds the key until the player, going along the heading (or back against it), comes near
    // `target` (a column or row in cells), or only taps it when the player is near already; false
    // when the player stopped moving first.
    bool Hold(const std::string& key, Heading heading, float target, bool forward);
    // Waits until no new place has come for a while.
    void Settle();

    std::string window_;
    std::string output_;
    std::size_t readUpTo_ = 0;
    std::string pending_;
    std::optional<PlayerPlace> last_;
    std::map<std::string, PlayerPlace> lastIn_;  // by level
    std::chrono::steady_clock::time_point lastNews_ = std::chrono::steady_clock::now();
    std::chrono::milliseconds tap_{40};  // how long a short step holds its key
    std::string trail_;
};
