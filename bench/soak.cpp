// The long run, by hand (best on the sanitizer build's executable): the demo plays a loop of level
// change, scene, save and load for a given number of minutes while its resident size is sampled
// once a minute; the figure is the growth of that size from the end of the first loop to the end.
//
//   xvfb-run -a -s "-screen 0 1280x720x24 -noreset" build/bench/bench_soak build-asan/storey 30
//
// The loop is driven through the game's own script commands on keys bound in a copy of the demo,
// pressed with xdotool as a player would: F12 saves the quick slot and goes to Cellars, whose scene
// prints a line, waits a second and hands over to the level; F11 loads the quick slot (Courtyard).
// The work folder (under the system's temporary folder) keeps "Startup.log" and the game's output.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const char* const kSaveAndGo = "game save quick\nprint soak-save\nmap goto 1\n";
const char* const kCellarsScene = "print soak-scene\ntimeout 1\nmap start\n";
const char* const kLoad = "print soak-load\ngame load quick\n";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The demo copied to "Data" in the work folder with the loop's scripts, and "Config.ini" binding them.
bool PrepareWorkFolder(const fs::path& work)
{
    std::error_code error;
    fs::remove_all(work, error);
    fs::create_directories(work / "Saves");
    fs::copy(STOREY_DEMO_DATA_DIR, work / "Data", fs::copy_options::recursive, error);
    if (error)
        return false;
    WriteAll(work / "Data/Scripts/SoakSave.script", kSaveAndGo);
    WriteAll(work / "Data/Scripts/Cellars.script", kCellarsScene);
    WriteAll(work / "Data/Scripts/SoakLoad.script", kLoad);
    std::string config = ReadAll(work / "Data/Config.ini");
    const std::string anchor = "[Input]\n";
    const size_t at = config.find(anchor);
    if (at == std::string::npos)
        return false;
    config.insert(at + anchor.size(), "SoakLoad.script=f11\nSoakSave.script=f12\n");
    WriteAll(work / "Config.ini", config);
    return true;
}

pid_t StartGame(const std::string& exe, const fs::path& work)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen((work / "stdout.txt").c_str(), "w", stdout);
        std::freopen((work / "stderr.txt").c_str(), "w", stderr);
        execl(exe.c_str(), exe.c_str(), "-data", "Data", "-map", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool Running(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

double ResidentMb(pid_t pid)
{
    const std::string status = ReadAll("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0.0 : std::atof(status.c_str() + at + 6) / 1024.0;
}

std::optional<std::string> WaitForWindow(const std::string& title, Clock::duration timeout)
{
    for (const auto end = Clock::now() + timeout; Clock::now() < end; std::this_thread::sleep_for(200ms)) {
        const std::string ids = Run("xdotool search --name '^" + title + "$' 2>/dev/null");
        if (!ids.empty())
            return ids.substr(0, ids.find('\n'));
    }
    return std::nullopt;
}

// Held for some frames: the game polls the keyboard once a frame, and only once it has the focus.
void PressKey(const std::string& window, const std::string& key)
{
    Run("xdotool windowfocus --sync " + window + " 2>&1");
    std::this_thread::sleep_for(300ms);
    Run("xdotool keydown " + key + " 2>&1");
    std::this_thread::sleep_for(300ms);
    Run("xdotool keyup " + key + " 2>&1");
}

size_t CountLines(const fs::path& file, const std::string& line)
{
    const std::string text = "\n" + ReadAll(file);
    size_t count = 0;
    for (size_t at = text.find("\n" + line + "\n"); at != std::string::npos; at = text.find("\n" + line + "\n", at + 1))
        ++count;
    return count;
}

// A bound key counts only while a level is current: pressed again every few seconds until the
// game has printed the line once more (a sanitizer build runs slowly).
bool PressUntilPrinted(pid_t game, const std::string& window, const std::string& key, const fs::path& output,
                       const std::string& line)
{
    const size_t wanted = CountLines(output, line) + 1;
    for (const auto end = Clock::now() + 120s; Clock::now() < end && Running(game);) {
        PressKey(window, key);
        for (int i = 0; i < 40; ++i) {
            if (CountLines(output, line) >= wanted)
                return true;
            std::this_thread::sleep_for(100ms);
        }
    }
    return false;
}

struct Sample {
    double minute = 0.0;
    size_t loops = 0;
    double rssMb = 0.0;
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <storey executable> [minutes, default 30]\n", argv[0]);
        return 2;
    }
    const std::string exe = fs::absolute(argv[1]).string();
    const double minutes = argc > 2 ? std::atof(argv[2]) : 30.0;
    const fs::path work = fs::temp_directory_path() / ("storey_soak_" + std::to_string(getpid()));
    if (!PrepareWorkFolder(work)) {
        std::fprintf(stderr, "could not prepare %s from %s\n", work.c_str(), STOREY_DEMO_DATA_DIR);
        return 2;
    }
    fs::current_path(work);
    const pid_t game = StartGame(exe, work);
    const std::optional<std::string> window = WaitForWindow("Storey Demo", 120s);
    if (!window) {
        std::fprintf(stderr, "no game window (is there a display?); see %s\n", work.c_str());
        kill(game, SIGKILL);
        return 2;
    }
    // Past the level's title card.
    PressKey(*window, "space");

    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes * 60));
    auto nextSample = start;
    std::vector<Sample> samples;
    double afterFirstLoop = 0.0;
    size_t loops = 0;
    bool stuck = false;
    std::printf("minute  loops  rss_MB\n");
    while (Clock::now() < end && Running(game)) {
        if (!PressUntilPrinted(game, *window, "F12", "stdout.txt", "soak-scene")) {
            stuck = true;
            break;
        }
        // The scene's second, then the level again.
        std::this_thread::sleep_for(2s);
        if (!PressUntilPrinted(game, *window, "F11", "stdout.txt", "soak-load")) {
            stuck = true;
            break;
        }
        std::this_thread::sleep_for(2s);
        ++loops;
        if (loops == 1)
            afterFirstLoop = ResidentMb(game);
        if (Clock::now() >= nextSample) {
            const double minute = std::chrono::duration<double>(Clock::now() - start).count() / 60.0;
            samples.push_back({minute, loops, ResidentMb(game)});
            std::printf("%6.1f  %5zu  %6.1f\n", minute, loops, samples.back().rssMb);
            std::fflush(stdout);
            nextSample += 60s;
        }
    }
    const bool alive = Running(game);
    const double last = alive ? ResidentMb(game) : 0.0;
    if (alive) {
        kill(game, SIGTERM);
        for (int i = 0; i < 100 && Running(game); ++i)
            std::this_thread::sleep_for(100ms);
        if (Running(game))
            kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
    }
    double peak = 0.0;
    for (const Sample& sample : samples)
        peak = std::max(peak, sample.rssMb);
    std::printf(
        "loops %zu; resident after the first loop %.1f MB, at the end %.1f MB (peak sample %.1f MB); "
        "growth %.1f%%\n",
        loops, afterFirstLoop, last, peak, afterFirstLoop > 0.0 ? (last / afterFirstLoop - 1.0) * 100.0 : 0.0);
    if (!alive || stuck)
        std::printf("the game %s; see %s (stdout.txt, stderr.txt, Startup.log)\n",
                    alive ? "stopped answering the loop's keys" : "ended before the time was up", work.c_str());
    return alive && !stuck && loops > 0 ? 0 : 1;
}
