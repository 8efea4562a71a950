// The sanitizer build's executable on the demo game: started, left to run its frames, stopped with
// SIGTERM. At exit the leak checker looks for anything start-up made that the shutdown left behind.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {
// Mesa unloads its GL driver with the last context; kept loaded, the driver's own leaks keep the
// module name that the suppressions match.
const char* const kGlDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

// The sanitizer reports written by the process ("report.<pid>"), joined.
std::string Reports()
{
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().starts_with("report."))
            text += ReadFileBytes(entry.path());
    return text;
}
}  // namespace

TEST(ShutdownLeaks, DemoStoppedBySigtermLeavesNothingBehind)
{
    ScopedWorkDir dir;
    const std::string reports = (std::filesystem::current_path() / "report").string();
    std::vector<std::string> env = {
        "ASAN_OPTIONS=detect_leaks=1:log_path=" + reports,
        "LSAN_OPTIONS=suppressions=" STOREY_LSAN_SUPPRESSIONS ":print_suppressions=0",
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:log_path=" + reports,
    };
    if (std::filesystem::exists(kGlDriver))
        env.push_back(std::string("LD_PRELOAD=") + kGlDriver);
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR}, env);
    ASSERT_TRUE(WaitForWindow(storey, 120s)) << LogText() << Reports();
    std::this_thread::sleep_for(2s);  // some frames of the menu

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(120s);
    ASSERT_TRUE(status) << "no orderly exit after the signal\n" << LogText() << Reports();
    EXPECT_EQ(*status, 0) << Reports();
    EXPECT_EQ(Reports(), "");
    EXPECT_TRUE(LogText().ends_with("Steam isn't loaded!\n")) << LogText();
}
