/*
 * Builds loop-script text that prints marker lines, and polls the game's output file for more of
 * them. Each wait counts the markers already there, then rereads the whole file until the count
 * has grown enough or a LoadScaledDeadline passes, so markers from before the call do not satisfy
 * it.
 */
#include "game_clock.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

// The walked time survives a pause shorter than `rest`: with `walk` 1, moving 0.6 s, pausing
// briefly and moving 0.5 s more prints "walked". A "still" clears it, and clktold keeps one rest
// from printing twice.
std::string PrintWalkedAndStill(double walk, double rest)
{
    std::ostringstream lines;
    lines << "player check position clkx clkz clky\n"
             "clkmoving=0\n"
             "if $clkx != $clkwasx {\nclkmoving=1\n}\n"
             "if $clkz != $clkwasz {\nclkmoving=1\n}\n"
             "clkwasx=$clkx\n"
             "clkwasz=$clkz\n"
             "if $clkmoving == 1 {\nclkstill=0\nclktold=0\nclkwalked+=$global.deltaTime\n"
          << "if $clkwalked >= " << walk << " {\nclkwalked=0\nprint walked\n}\n"
          << "} else {\nclkstill+=$global.deltaTime\n}\n"
          << "if $clkstill >= " << rest << " {\nif $clktold == 0 {\nclktold=1\nclkwalked=0\nprint still\n}\n}\n";
    return lines.str();
}

std::size_t LinesEqual(const std::string& file, const std::string& line)
{
    std::istringstream in(ReadFileBytes(file));
    std::size_t count = 0;
    // A marker still being written differs from `line`, so it counts only once whole.
    for (std::string each; std::getline(in, each);)
        count += each == line;
    return count;
}

bool WalkUntilStill(const std::string& window, const std::string& key, const std::string& output)
{
    const std::size_t walked = LinesEqual(output, "walked");
    const std::size_t still = LinesEqual(output, "still");
    if (!HoldKeyUntil(
            window, key, [&] { return LinesEqual(output, "walked") > walked; }, 60s))
        return false;
    const LoadScaledDeadline deadline(30s);
    while (LinesEqual(output, "still") <= still) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

std::string PrintEachSpan(double span, const std::string& word)
{
    std::ostringstream lines;
    // Resetting to 0 drops the overshoot: with `span` 1 and 0.4 s frames the word comes every 1.2
    // s, never early.
    lines << "span" << word << "+=$global.deltaTime\n"
          << "if $span" << word << " >= " << span << " {\nspan" << word << "=0\nprint " << word << "\n}\n";
    return lines.str();
}

bool SpanPasses(const std::string& output, const std::string& word)
{
    const std::size_t from = LinesEqual(output, word);
    const LoadScaledDeadline deadline(60s);
    // One more would not do: with a span of 5 s and 4 s already counted, the first comes after 1
    // s.
    while (LinesEqual(output, word) < from + 2) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool FramesPass(const std::string& output)
{
    const std::size_t from = LinesEqual(output, "frame");
    const LoadScaledDeadline deadline(30s);
    while (LinesEqual(output, "frame") < from + 2) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool TypeKeys(const std::string& window, const std::vector<std::string>& keys, const std::string& output)
{
    for (const std::string& key : keys) {
        const bool down = WindowAction(window, "keydown " + key) && FramesPass(output);
        // The key is let up before `down` is looked at, so a failed press or missing frames do not
        // leave it held.
        if (!WindowAction(window, "keyup " + key) || !down || !FramesPass(output))
            return false;
    }
    return true;
}
