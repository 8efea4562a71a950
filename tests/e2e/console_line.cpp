#include "console_line.h"

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <vector>

#include "game_clock.h"
#include "screen_checks.h"

using namespace std::chrono_literals;

::testing::AssertionResult EnterConsoleLine(const std::string& window, const std::string& line,
                                            const std::string& output)
{
    if (!ConsoleBarShown(HoldKeyUntilShot(window, "grave", 30s, ConsoleBarShown)))
        return ::testing::AssertionFailure() << "the console did not open for " << line;
    std::vector<std::string> keys;
    for (char c : line)
        keys.push_back(c == ' ' ? "space" : c == ';' ? "semicolon" : std::string(1, c));
    if (!TypeKeys(window, keys, output))
        return ::testing::AssertionFailure() << "the loop script stopped counting frames while typing " << line;
    // The line may load a game that holds the level's loop script (a scene): Return is held until
    // the console shows closed, not counted in frames.
    const auto closed = [](const sf::Image& shot) { return shot.getSize().x > 0 && !ConsoleBarShown(shot); };
    if (!closed(HoldKeyUntilShot(window, "Return", 30s, closed)))
        return ::testing::AssertionFailure() << "the console stayed open after " << line;
    return ::testing::AssertionSuccess();
}
