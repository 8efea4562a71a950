/*
 * Searches the game's output file from a byte offset, rereading it on each poll. The offset
 * separates a fresh answer from the same text printed earlier, so it has to be taken before the
 * action that causes the print.
 */
#include "game_output.h"

#include <thread>

#include "storey_process.h"
#include "support/files.h"

std::string OutputSince(const std::string& output, std::size_t from)
{
    const std::string printed = ReadFileBytes(output);
    // The size check comes first because substr throws when the offset lies past the end.
    return printed.size() > from ? printed.substr(from) : std::string();
}

bool PressedUntilPrinted(const std::string& window, const std::string& key, const std::string& text,
                         const std::string& output, std::size_t from, std::chrono::seconds timeout)
{
    if (from == std::string::npos)
        from = ReadFileBytes(output).size();
    return PressKeyUntil(
        window, key, [&] { return OutputSince(output, from).find(text) != std::string::npos; }, timeout);
}

bool PrintedSince(const std::string& output, std::size_t from, const std::string& text, std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    while (OutputSince(output, from).find(text) == std::string::npos) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool LoadedUntilProbed(const std::string& window, const std::string& loadKey, const std::string& probeKey,
                       const std::string& text, const std::string& output, std::chrono::seconds timeout)
{
    // Taken once, before the first round, so an answer that arrives after its own two-second wait
    // still counts in the next round.
    const std::size_t from = ReadFileBytes(output).size();
    const LoadScaledDeadline deadline(timeout);
    // The deadline is checked only between rounds: at least one round runs, and the last may end
    // after the timeout.
    do {
        if (!loadKey.empty())
            PressKey(window, loadKey);
        PressKey(window, probeKey);
        if (PrintedSince(output, from, text, std::chrono::seconds(2)))
            return true;
    } while (!deadline.Passed());
    return false;
}
