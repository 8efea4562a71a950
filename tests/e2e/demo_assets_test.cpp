/*
 * Runs the real executable on the demo data for a few seconds, then searches its log and captured
 * console output for lines expected at start-up and for words that report a failed asset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/files.h"

namespace {

// Lines the window library and the loaders write when an asset is missing or broken.
bool NamesAFailedAsset(const std::string& line)
{
    // Matching is case-sensitive and by substring: "Failed to load" counts, "Missing" does not.
    for (const char* word : {"Failed", "failed", "Unable", "missing", "not found"}) {
        if (line.find(word) != std::string::npos)
            return true;
    }
    return false;
}

TEST(DemoAssets, DemoStartsWithoutMissingAssetLines)
{
    ScopedWorkDir dir;
    const std::string command = std::string("timeout -s TERM 6 \"") + STOREY_EXE + "\" -data \"" + STOREY_DEMO_DATA_DIR
                                + "\" > output.txt 2>&1";
    // The exit status goes unused: timeout itself returns 124 when it had to stop the game, so
    // only the text written is judged.
    std::system(command.c_str());

    const std::string log = LogText();
    EXPECT_NE(log.find("Global game resources were loaded successfully\n"), std::string::npos) << log;
    std::istringstream lines(log + ReadFileBytes("output.txt"));
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(NamesAFailedAsset(line)) << line;

    const std::string output = ReadFileBytes("output.txt");
    EXPECT_NE(output.find("Loaded 2 custom particles!\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Didload: 1\n"), std::string::npos) << output;
}

}  // namespace
