/*
 * Turns the script's printed "time" lines into one running total that waits can measure against.
 * GameTime reads only the bytes added since its last look, cuts them into lines and feeds them to
 * GameTimeSum.
 */
#include "game_time.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "storey_process.h"

using namespace std::chrono_literals;

std::string PrintGameTime()
{
    // Rounding is done on a copy so the sum keeps its fractions: frames of 16.6 ms print 16, 33,
    // 49.
    return "gtmsum+=$global.deltaTime\n"
           "gtmout=$gtmsum\n"
           "gtmout*=1000\n"
           "gtmout=FLOOR($gtmout)\n"
           "print \"time $gtmout\"\n";
}

bool GameTimeSum::Take(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    double printed = 0.0;
    if (!(words >> word) || word != "time" || !(words >> printed))
        return false;
    // After 500 and 520, a printed 16 means a new count, so it adds 16 rather than taking 504
    // away.
    total += printed >= lastPrinted ? printed - lastPrinted : printed;
    lastPrinted = printed;
    ++frames;
    return true;
}

GameTime::GameTime(std::string output) : output_(std::move(output)) {}

const GameTimeSum& GameTime::Now()
{
    std::ifstream in(output_, std::ios::binary);
    if (in) {
        in.seekg(static_cast<std::streamoff>(readUpTo_));
        const std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        readUpTo_ += added.size();
        pending_ += added;
    }
    // An unfinished line stays in pending_ until its newline arrives; otherwise "time 12" of "time
    // 1234" would be taken as a full time.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
        sum_.Take(pending_.substr(0, end));
    return sum_;
}

bool GameTime::Wait(std::chrono::milliseconds span, std::chrono::seconds timeout)
{
    // The first frame printed after the call may have begun before it; the ones after it did not.
    const std::size_t first = Now().frames + 1;
    double from = -1.0;
    const LoadScaledDeadline deadline(timeout);
    while (!deadline.Passed()) {
        const GameTimeSum& now = Now();
        if (from < 0.0 && now.frames >= first)
            from = now.total;
        // Asking for a frame beyond `first` makes even a zero span wait: with 10 frames read at
        // the call, it needs at least 12.
        if (from >= 0.0 && now.frames > first && now.total - from >= static_cast<double>(span.count()))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool HoldForGameTime(const std::string& window, const std::string& down, const std::string& up, GameTime& time,
                     std::chrono::milliseconds span)
{
    const bool held = WindowAction(window, down) && time.Wait(span);
    // `up` runs even when `down` or the wait failed, so no button stays pressed.
    return WindowAction(window, up) && held;
}
