// The real executable on copies of the demo's data folder, each with one damage that
// make_damaged_data.py makes: every run logs its own line for the damage, ends with status 0 after
// SIGTERM, and opens nothing outside its data folder but what the system and the game's working
// folder hold (seen through strace).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct DamagedCase {
    std::string name;
    fs::path data;  // the "-data" folder
    std::vector<std::string> expect;
};

// The generated folders, made once for the test program and removed at its end.
class DamagedFolders {
public:
    DamagedFolders()
    {
        char pattern[] = "/tmp/storey-damaged-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        root_ = pattern;
        const std::string command = "python3 " STOREY_SOURCE_DIR "/tests/e2e/make_damaged_data.py " STOREY_DEMO_DATA_DIR
                                    " "
                                    + (root_ / "cases").string();
        if (std::system(command.c_str()) != 0)
            return;
        std::ifstream list(root_ / "cases" / "cases.txt");
        std::string line;
        DamagedCase current;
        while (std::getline(list, line)) {
            if (line.rfind("case ", 0) == 0)
                current = DamagedCase{line.substr(5), {}, {}};
            else if (line.rfind("data ", 0) == 0)
                current.data = line.substr(5);
            else if (line.rfind("expect ", 0) == 0)
                current.expect.push_back(line.substr(7));
            else if (line.empty() && !current.name.empty())
                cases_.push_back(current), current = {};
        }
    }
    ~DamagedFolders()
    {
        std::error_code ignored;
        if (!root_.empty())
            fs::remove_all(root_, ignored);
    }

    const std::vector<DamagedCase>& Cases() const { return cases_; }
    fs::path WorkFolder(const DamagedCase& c) const { return root_ / "cases" / c.name; }

private:
    fs::path root_;
    std::vector<DamagedCase> cases_;
};

const DamagedFolders& Folders()
{
    static const DamagedFolders folders;
    return folders;
}

// The game under strace, in its working folder, with standard output and error in files there.
class TracedStorey {
public:
    TracedStorey(const fs::path& workFolder, const fs::path& data) : trace_(workFolder / "opened.txt")
    {
        strace_ = fork();
        if (strace_ != 0)
            return;
        if (chdir(workFolder.c_str()) != 0)
            _exit(126);
        freopen("stdout.txt", "w", stdout);
        freopen("stderr.txt", "w", stderr);
        const std::string dataArg = data.string();
        execlp("strace", "strace", "-f", "-qq", "-e", "trace=openat,open", "-o", trace_.c_str(), "--", STOREY_EXE,
               "-data", dataArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~TracedStorey()
    {
        if (strace_ > 0) {
            kill(strace_, SIGKILL);
            if (const pid_t game = Game())
                kill(game, SIGKILL);
            waitpid(strace_, nullptr, 0);
        }
    }
    TracedStorey(const TracedStorey&) = delete;
    TracedStorey& operator=(const TracedStorey&) = delete;

    // The traced game: strace's child.
    pid_t Game() const
    {
        std::ifstream children("/proc/" + std::to_string(strace_) + "/task/" + std::to_string(strace_) + "/children");
        pid_t child = 0;
        children >> child;
        return child;
    }
    void Stop() const
    {
        if (const pid_t game = Game())
            kill(game, SIGTERM);
    }
    // strace ends with the game's exit status; none when the game was killed or still runs.
    std::optional<int> WaitForExit(std::chrono::seconds timeout)
    {
        const LoadScaledDeadline deadline(timeout);
        while (strace_ > 0 && !deadline.Passed()) {
            int status = 0;
            if (waitpid(strace_, &status, WNOHANG) == strace_) {
                strace_ = -1;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    const fs::path& Trace() const { return trace_; }

private:
    pid_t strace_ = -1;
    fs::path trace_;
};

bool IsUnder(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Paths a run may open besides its data folder:
// - the system's own: libraries, configuration, devices, kernel files (/usr, /lib, /etc, /dev,
//   /proc, /sys), the X server's sockets and the display's authority file (xvfb-run's);
// - the libraries' files in the home folder, all dot files: X resources and compose table,
//   the GL driver's settings and shader cache, the sound library's settings;
// - the program's folder, where the Steam loader and the sound library look beside the program;
// - the working folder's own files: "Startup.log", "Config.ini", "Saves/", "cheatmode", "Data.pak".
// Anything else, above all a path that a data file named and that leaves the data folder, fails.
bool IsAllowed(const fs::path& path, const fs::path& work, const fs::path& data)
{
    static const fs::path kSystem[] = {"/usr", "/lib", "/lib64", "/etc", "/dev", "/proc", "/sys", "/tmp/.X11-unix"};
    for (const fs::path& folder : kSystem)
        if (IsUnder(path, folder))
            return true;
    if (const char* authority = std::getenv("XAUTHORITY"); authority && path == fs::path(authority).lexically_normal())
        return true;
    if (const char* home = std::getenv("HOME"); home && IsUnder(path, home)) {
        const std::string first = path.lexically_relative(home).begin()->string();
        if (first.size() > 1 && first[0] == '.')
            return true;
    }
    if (path.parent_path() == fs::path(STOREY_EXE).parent_path().lexically_normal())
        return true;
    for (const char* own : {"Startup.log", "Config.ini", "cheatmode", "Data.pak"})
        if (path == work / own)
            return true;
    return IsUnder(path, work / "Saves") || path == work / "Saves" || IsUnder(path, data) || path == data;
}

// Every path the trace shows opened (or tried) that is not allowed, made absolute and normal.
std::vector<std::string> OpenedOutside(const fs::path& trace, const fs::path& work, const fs::path& data)
{
    std::vector<std::string> outside;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        const size_t call = line.find("open");
        const size_t quote = line.find('"', call);
        if (call == std::string::npos || quote == std::string::npos || line.find("resumed>") != std::string::npos)
            continue;
        const size_t end = line.find('"', quote + 1);
        const fs::path opened = line.substr(quote + 1, end - quote - 1);
        const fs::path absolute = (opened.is_absolute() ? opened : work / opened).lexically_normal();
        if (!IsAllowed(absolute, work, data))
            outside.push_back(line);
    }
    return outside;
}

bool HoldsAll(const std::string& log, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (log.find(line) == std::string::npos)
            return false;
    return true;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void RunCase(const DamagedCase& c)
{
    SCOPED_TRACE(c.name);
    const fs::path work = Folders().WorkFolder(c);
    const fs::path data = c.data.lexically_normal();
    TracedStorey storey(work, data);
    // Stopped as soon as its lines are there: most runs are still starting up then.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    std::string log;
    while (std::chrono::steady_clock::now() < deadline
           && !HoldsAll(log = ReadFileBytes(work / "Startup.log"), c.expect))
        std::this_thread::sleep_for(50ms);
    storey.Stop();
    const std::optional<int> status = storey.WaitForExit(60s);
    log = ReadFileBytes(work / "Startup.log");

    ASSERT_TRUE(status) << "no exit status: crashed or hung\n" << log;
    EXPECT_EQ(*status, 0) << log;
    for (const std::string& line : c.expect)
        EXPECT_NE(log.find(line), std::string::npos) << "missing: " << line << "\nlog:\n" << log;
    EXPECT_EQ(Count(log, "Stop signal received; shutting down\n"), 1u) << log;
    EXPECT_TRUE(log.ends_with("Steam isn't loaded!\n")) << log;
    for (char byte : log)
        ASSERT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20) << "a raw control byte in the log";
    std::vector<std::string> outside = OpenedOutside(storey.Trace(), work, data);
    EXPECT_TRUE(outside.empty()) << outside.size() << " opens outside the allowed folders, first: " << outside.front();
}

// The cases are spread over a few test runs so that each stays within its time limit.
constexpr int kShards = 4;

class DamagedData : public ::testing::TestWithParam<int> {};

TEST_P(DamagedData, EachFolderLogsItsLineStopsInOrderAndStaysInside)
{
    ASSERT_FALSE(Folders().Cases().empty()) << "make_damaged_data.py made no cases";
    for (size_t i = GetParam(); i < Folders().Cases().size(); i += kShards)
        RunCase(Folders().Cases()[i]);
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedData, ::testing::Range(0, kShards));

}  // namespace
