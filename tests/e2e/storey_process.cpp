/*
 * Starts the game as a child process and drives it from outside: signals and waitpid for its life,
 * xdotool for focus, keys and mouse, and import for screenshots. The constructor forks, and pid_
 * stays positive until Ended() reaps the child, the exit status then being kept for WaitForExit.
 * The free functions work on a window id, which WaitForWindow finds from that pid. Waits are
 * polling loops bounded by LoadScaledDeadline, and the key helpers build on PressKey or
 * WindowAction.
 */
#include "storey_process.h"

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
#include <string>
#include <thread>

namespace {
// Gives back what the command wrote to its standard output. The command's exit status is dropped
// and a failed popen gives an empty string, so callers judge by the text or by the effect.
std::string RunCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than 255 characters arrives in several pieces, which the appending joins
        // again.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}
}  // namespace

StoreyProcess::StoreyProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                             const std::string& errorFile, const std::string& outputFile)
{
    // The parent returns at once with the child's pid; everything below runs in the child alone. A
    // failed fork leaves -1, which the other methods treat as ended, without a status.
    pid_ = fork();
    if (pid_ != 0)
        return;
    // Reopened before execv, so the game inherits the redirected descriptor. Failures leave
    // through _exit, because exit would run the test program's exit handlers and flush its copied
    // buffers a second time.
    if (!errorFile.empty() && !std::freopen(errorFile.c_str(), "w", stderr))
        _exit(126);
    if (!outputFile.empty() && !std::freopen(outputFile.c_str(), "w", stdout))
        _exit(126);
    for (const std::string& entry : extraEnv) {
        // Split at the first '=': "DISPLAY=:4711" has it at 7, giving "DISPLAY" and ":4711". A
        // value may hold further '=' signs.
        size_t equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        std::string value = entry.substr(equals + 1);
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // These pointers reach into exe and copies, so both must stay alive and unchanged until execv,
    // which also needs the closing null.
    std::vector<char*> argv;
    std::string exe = STOREY_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv failed; the test then sees exit status 127.
    _exit(127);
}

StoreyProcess::~StoreyProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void StoreyProcess::Signal(int signal) const
{
    // The guard matters: kill with -1 would signal every process the user may signal.
    if (pid_ > 0)
        kill(pid_, signal);
}

std::optional<int> StoreyProcess::WaitForExit(std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    // Ended() comes first, so an exit is noticed even when the time has just run out.
    while (!Ended() && !deadline.Passed())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return exitStatus_;
}

bool StoreyProcess::Ended()
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    // With WNOHANG, waitpid answers 0 while the child still runs.
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    // Once reaped, the number may go to another process; clearing it keeps Signal and the
    // destructor from hitting that one.
    pid_ = -1;
    if (WIFEXITED(status))
        exitStatus_ = WEXITSTATUS(status);
    return true;
}

LoadScaledDeadline::LoadScaledDeadline(std::chrono::seconds timeout)
    : start_(std::chrono::steady_clock::now()), timeout_(timeout)
{
}

bool LoadScaledDeadline::Passed() const
{
    double load = 0.0;
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    // A load of 12 on 4 cores gives 3, so 30 s become 90 s; a load of 2 gives 1, as does a failed
    // reading. As the load is read anew, a deadline that has passed can be open again at a later
    // call.
    const double factor = getloadavg(&load, 1) == 1 ? std::max(1.0, load / cores) : 1.0;
    const auto stretched = std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout_ * factor);
    return std::chrono::steady_clock::now() > start_ + stretched;
}

std::optional<std::string> WaitForWindow(const StoreyProcess& storey, std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    while (!deadline.Passed()) {
        const pid_t pid = storey.Pid();
        if (pid <= 0)
            return std::nullopt;
        const std::string ids = RunCommand("xdotool search --pid " + std::to_string(pid) + " 2>/dev/null");
        // There is one id per line and the first is taken; no output means no window yet.
        if (!ids.empty())
            return ids.substr(0, ids.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> WindowPosition(const std::string& windowId)
{
    // "X=0", "Y=0", ... one per line.
    const std::string shell = RunCommand("xdotool getwindowgeometry --shell " + windowId + " 2>/dev/null");
    int x = 0;
    int y = 0;
    const size_t xAt = shell.find("X=");
    const size_t yAt = shell.find("Y=");
    // A failed xdotool prints nothing here, which ends as nullopt rather than as a position of 0,
    // 0.
    if (xAt == std::string::npos || yAt == std::string::npos || std::sscanf(shell.c_str() + xAt, "X=%d", &x) != 1
        || std::sscanf(shell.c_str() + yAt, "Y=%d", &y) != 1)
        return std::nullopt;
    return std::make_pair(x, y);
}

void PressKey(const std::string& windowId, const std::string& key)
{
    // Through the XTEST extension, as a keyboard would. The game polls the keyboard once a frame
    // and takes keys only once it has seen the focus arrive: the key stays down for some frames.
    RunCommand("xdotool windowfocus --sync " + windowId + " 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunCommand("xdotool keydown " + key + " 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunCommand("xdotool keyup " + key + " 2>&1");
}

namespace {
// Reads the whole file anew at each call. A file not yet created counts as empty, and text from
// before the caller's action matches too.
bool FileHolds(const std::string& file, const std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return output.find(text) != std::string::npos;
}
}  // namespace

bool WaitForOutput(const std::string& file, const std::string& text, std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    while (!FileHolds(file, text)) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool PressKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& done,
                   std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    // Nothing is pressed when `done` already holds. The time limit is checked only between
    // presses, so the call can overrun it by one press and its two-second wait.
    while (!done()) {
        if (deadline.Passed())
            return false;
        PressKey(windowId, key);
        const LoadScaledDeadline again(std::chrono::seconds(2));
        while (!done() && !again.Passed())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool HoldKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& done,
                  std::chrono::seconds timeout)
{
    const LoadScaledDeadline deadline(timeout);
    WindowAction(windowId, "keydown " + key);
    bool held = done();
    while (!held && !deadline.Passed()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held = done();
    }
    // Sent on success and on timeout alike, so nothing between keydown and here may return early.
    WindowAction(windowId, "keyup " + key);
    return held;
}

bool PressKeyUntilOutput(const std::string& windowId, const std::string& key, const std::string& file,
                         const std::string& text, std::chrono::seconds timeout)
{
    return PressKeyUntil(
        windowId, key, [&]() { return FileHolds(file, text); }, timeout);
}

void ClickMouse(const std::string& windowId, int button)
{
    // Held for some frames too, so that the game's once-a-frame poll sees it go down.
    const std::string number = std::to_string(button);
    RunCommand("xdotool windowfocus --sync " + windowId + " 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunCommand("xdotool mousedown " + number + " 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RunCommand("xdotool mouseup " + number + " 2>&1");
}

void ClickMouseBriefly(const std::string& windowId, int button)
{
    const std::string number = std::to_string(button);
    RunCommand("xdotool windowfocus --sync " + windowId + " 2>&1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One xdotool run does all three steps, so starting a second process cannot lengthen the press
    // on a busy machine.
    RunCommand("xdotool mousedown " + number + " sleep 0.2 mouseup " + number + " 2>&1");
}

bool WindowAction(const std::string& windowId, const std::string& action)
{
    // The action goes in unquoted, so that the shell splits "keydown w" into separate xdotool
    // arguments.
    const std::string command = "xdotool windowfocus --sync " + windowId + " " + action + " > /dev/null 2>&1";
    const bool done = std::system(command.c_str()) == 0;
    // A release must reach the X server even when the window has gone (the game quit while the key
    // was held): a key left down there stays held for every later test on the same display.
    if (!done && (action.rfind("keyup", 0) == 0 || action.rfind("mouseup", 0) == 0))
        RunCommand("xdotool " + action + " 2>&1");
    // Still false when the fallback above has sent the release.
    return done;
}

bool SaveWindowShot(const std::string& windowId, const std::string& path)
{
    // Only what is on the screen is captured: a window partly off it gives a partial picture.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // a failed capture must not leave an older shot to read
    // BMP3: 24 bits without the newer headers, as the image loader reads it.
    const bool bmp = std::filesystem::path(path).extension() == ".bmp";
    // The result of import is not looked at; the file's existence decides, which is why the old
    // one is removed first.
    RunCommand("import -window " + windowId + " '" + (bmp ? "BMP3:" : "") + path + "' 2>&1");
    return std::filesystem::exists(path);
}
