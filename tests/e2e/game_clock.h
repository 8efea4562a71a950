#pragma once
// Waits counted in the game's own time: lines a level's loop script runs each frame to print when
// the player has walked or stood still for a while, and the test's side that waits for them. A
// busy machine's slow frames stretch the wall clock, not these.
#include <cstddef>
#include <string>
#include <vector>

// Loop-script lines that print "walked" each time the player has moved for `walk` seconds more,
// and "still" once the player has stood still for `rest` seconds (at the start, and again after
// each move). Their variables start with "clk".
std::string PrintWalkedAndStill(double walk, double rest);

// How many lines of the file are exactly `line`.
std::size_t LinesEqual(const std::string& file, const std::string& line);

// Holds the key (a walk) until the loop script (PrintWalkedAndStill) printed one more "walked",
// lets it go, then waits for one more "still"; false when either did not come in time.
bool WalkUntilStill(const std::string& window, const std::string& key, const std::string& output);

// Loop-script lines that print `word` each time `span` more seconds of the game's time have passed.
// Their variable is named after the word.
std::string PrintEachSpan(double span, const std::string& word);

// Waits until the loop script (PrintEachSpan) has printed `word` twice more: the second a whole
// span after now. False when the lines stopped coming.
bool SpanPasses(const std::string& output, const std::string& word);

// A loop-script line that prints "frame" each frame.
inline const char* const kPrintFrame = "print frame\n";

// Waits until the loop script (kPrintFrame in `output`) has printed two more frames: one of them
// began after now. False when the frames stopped coming.
bool FramesPass(const std::string& output);

// Types the keys (X key names) one by one, each held down until the loop script (kPrintFrame in
// `output`) has printed two more frames and let up as long: the game reads the keyboard once a
// frame, so none is missed and none taken twice. False when the frames stopped coming.
bool TypeKeys(const std::string& window, const std::vector<std::string>& keys, const std::string& output);
