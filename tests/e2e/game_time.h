#pragma once
// Game time as a level's loop script counts it: a line that prints "time MS" each frame, and the
// test's side that reads those lines from the game's standard output. A busy machine's slow frames
// stretch the wall clock, not this one, so a wait for "the game has had time to do X" waits here.
#include <chrono>
#include <cstddef>
#include <string>

// Loop-script lines that print "time MS" each frame: the milliseconds of game time since the script
// first ran. Their variables start with "gtm".
std::string PrintGameTime();

// The game time summed over the "time" lines in the order they are read. Each level's loop script
// counts from its own start, so a time lower than the last one starts a new count.
struct GameTimeSum {
    double total = 0.0;  // milliseconds
    std::size_t frames = 0;
    double lastPrinted = 0.0;
    // Takes the line when it is a "time" line; false for any other.
    bool Take(const std::string& line);
};

// Reads the game's standard output as it grows.
class GameTime {
public:
    explicit GameTime(std::string output);
    // The game time and the frames printed so far.
    const GameTimeSum& Now();
    // Waits until `span` of game time has passed in frames that began after the call; false when
    // the frames stopped coming before the timeout (a LoadScaledDeadline).
    bool Wait(std::chrono::milliseconds span, std::chrono::seconds timeout = std::chrono::seconds(60));

private:
    std::string output_;
    std::size_t readUpTo_ = 0;
    std::string pending_;
    GameTimeSum sum_;
};

// Runs the xdotool action `down` (such as "mousedown 1"), waits until `span` of game time has passed
// (at least one frame saw it, however slow the frames), then runs `up`; false when the frames
// stopped coming.
bool HoldForGameTime(const std::string& window, const std::string& down, const std::string& up, GameTime& time,
                     std::chrono::milliseconds span);
