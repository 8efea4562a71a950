// The whole process on the demo game as a player meets it, run under a display (xvfb-run): from the
// start of the process until its first frame is shown, against a bare program of ours that only opens
// a 1280 x 720 window with a GL 2.1 context and shows one frame (bench/bare_window.cpp), in pairs in the
// same run. Both tell the moment through a pipe named by STOREY_REPORT_FIRST_FRAME. Each iteration is
// one pair, the two taking turns at going first; the counters are the medians of the first-frame
// times and of the peak resident sizes, and the ratio of the time medians.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Run {
    double firstFrameMs = 0.0;
    double peakRssMb = 0.0;
};

// Starts the program with the write end of a pipe named in its environment and waits for its byte;
// then stops it politely and collects its peak resident size. Nothing when no frame was reported.
std::optional<Run> TimeFirstFrame(const std::vector<std::string>& command)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The game's own output lines would interleave with the report.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        setenv("STOREY_REPORT_FIRST_FRAME", std::to_string(fds[1]).c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    // A program that hangs before its first frame counts as one that never showed it.
    pollfd ready{fds[0], POLLIN, 0};
    char byte = 0;
    const bool shown = pid > 0 && poll(&ready, 1, 60000) == 1 && read(fds[0], &byte, 1) == 1;
    const auto shownAt = Clock::now();
    close(fds[0]);
    if (pid <= 0)
        return std::nullopt;
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!shown)
        return std::nullopt;
    return Run{std::chrono::duration<double, std::milli>(shownAt - start).count(), usage.ru_maxrss / 1024.0};
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void BM_FirstFrameAgainstBareWindow(benchmark::State& state)
{
    std::filesystem::path workDir = std::filesystem::temp_directory_path() / "storey_bench_startup";
    std::filesystem::create_directories(workDir);
    std::filesystem::current_path(workDir);
    const std::vector<std::string> storey = {STOREY_EXE, "-data", STOREY_DEMO_DATA_DIR};
    const std::vector<std::string> bare = {STOREY_BARE_WINDOW_EXE};
    std::vector<double> storeyMs, bareMs, storeyRss, bareRss;
    bool storeyFirst = true;
    for (auto _ : state) {
        std::optional<Run> storeyRun, bareRun;
        if (storeyFirst) {
            storeyRun = TimeFirstFrame(storey);
            bareRun = TimeFirstFrame(bare);
        } else {
            bareRun = TimeFirstFrame(bare);
            storeyRun = TimeFirstFrame(storey);
        }
        storeyFirst = !storeyFirst;
        if (!storeyRun || !bareRun) {
            state.SkipWithError("no first frame reported (is there a display?)");
            break;
        }
        state.SetIterationTime(storeyRun->firstFrameMs / 1000.0);
        storeyMs.push_back(storeyRun->firstFrameMs);
        bareMs.push_back(bareRun->firstFrameMs);
        storeyRss.push_back(storeyRun->peakRssMb);
        bareRss.push_back(bareRun->peakRssMb);
    }
    const double storeyMedian = Median(storeyMs);
    const double bareMedian = Median(bareMs);
    state.counters["storey_ms"] = storeyMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0.0 ? storeyMedian / bareMedian : 0.0;
    state.counters["storey_rss_MB"] = Median(storeyRss);
    state.counters["bare_rss_MB"] = Median(bareRss);
}
BENCHMARK(BM_FirstFrameAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace
