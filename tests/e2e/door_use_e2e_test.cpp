// Courtyard's plain door, used as a player uses it: standing in the cell in front of it, facing
// it, one press of the use key opens it, so the room behind it shows where its leaf stood. The
// test plays a copy of the demo without enemies, with the start moved to that cell and turned
// toward the door.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

TEST(StoreyDoorUse, OnePressOfUseInTheCellInFrontOfAPlainDoorOpensIt)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    // The start moved to the cell north of the plain door (3, 7), facing south.
    ASSERT_TRUE(DemoCopyStartingAt(data, 3, 6, 3));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // The leaf fills the middle of the view, above the crosshair; once it has slid aside, the room
    // beyond shows there, while the wall beside the door stays as it was (the view has not moved).
    // The closed door's view is taken once the level's first frames have settled.
    const sf::IntRect leaf(500, 220, 280, 110);
    const sf::IntRect wall(60, 420, 200, 120);
    const sf::Image closed = SettledShot(*window, 60s, {wall, leaf});
    // The key stays down until the door shows open: one press, however slow the frames.
    const auto opened = [&](const sf::Image& shot) { return MeanDifference(closed, shot, leaf) > 20.0f; };
    const sf::Image after = HoldKeyUntilShot(*window, "e", 30s, opened);
    EXPECT_TRUE(opened(after)) << MeanDifference(closed, after, leaf);
    EXPECT_LT(MeanDifference(closed, after, wall), 8.0f);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
