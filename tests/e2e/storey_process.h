#pragma once
// Runs the built storey executable in the current working folder, for end-to-end tests.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class StoreyProcess {
public:
    // Starts STOREY_EXE with the arguments; extraEnv entries are "NAME=value" ("NAME=" unsets).
    // errorFile and outputFile, when given, receive the process's standard error and output.
    explicit StoreyProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
                           const std::string& errorFile = {}, const std::string& outputFile = {});
    // Kills the process if a test left it running.
    ~StoreyProcess();
    StoreyProcess(const StoreyProcess&) = delete;
    StoreyProcess& operator=(const StoreyProcess&) = delete;

    void Signal(int signal) const;
    // The exit status once the process has ended by itself within the timeout (a
    // LoadScaledDeadline: a game that quits after a span of its own time quits later on a busy
    // machine); nothing when it was killed by a signal or is still running (the destructor kills it
    // then).
    std::optional<int> WaitForExit(std::chrono::seconds timeout);
    // Whether the process has ended, without waiting; its status stays for WaitForExit.
    bool Ended();
    // The process id while it runs; -1 once it has ended.
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// A deadline that stretches with the machine's load: the timeout times the one-minute load average
// per core when that is above 1, looked at anew at each check. On a busy machine the game's frames
// and the test's screenshots come about that much more slowly.
class LoadScaledDeadline {
public:
    explicit LoadScaledDeadline(std::chrono::seconds timeout);
    bool Passed() const;

private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::seconds timeout_;
};

// The X window id of the game's window (the window the process marked with its id), waiting up to
// the timeout (a LoadScaledDeadline); nothing when the process ended first.
std::optional<std::string> WaitForWindow(const StoreyProcess& storey, std::chrono::seconds timeout);

// The window's top left corner on the screen.
std::optional<std::pair<int, int>> WindowPosition(const std::string& windowId);

// Gives the window the keyboard focus, then holds the key (an X key name, "space") down for a
// few frames.
void PressKey(const std::string& windowId, const std::string& key);

// Waits until the file (a process's standard output) holds the text; false when the time (a
// LoadScaledDeadline) ran out.
bool WaitForOutput(const std::string& file, const std::string& text, std::chrono::seconds timeout);

// Presses the key (PressKey) until `done` answers true, again every two seconds (stretched with the
// load, as a frame is), up to the timeout (a LoadScaledDeadline):
// the game polls the keyboard once a frame, so on a busy machine a frame longer than the press
// never sees it. True once done.
bool PressKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& done,
                   std::chrono::seconds timeout);

// Holds the key down until `done` answers true, up to the timeout (a LoadScaledDeadline), then lets
// it go; true once done. However slow the game's frames, one of them sees the key down, and the
// game takes it as one press: for keys that toggle, where a second press would undo the first.
bool HoldKeyUntil(const std::string& windowId, const std::string& key, const std::function<bool()>& done,
                  std::chrono::seconds timeout);

// Presses the key (PressKeyUntil) until the file holds the text: a bound key counts only while the
// level is current, so a press during a scene's frames may go unseen too.
bool PressKeyUntilOutput(const std::string& windowId, const std::string& key, const std::string& file,
                         const std::string& text, std::chrono::seconds timeout);

// Gives the window the keyboard focus, then presses and releases the mouse button (1 left) over it.
void ClickMouse(const std::string& windowId, int button);
// The same with the button let up 0.2 s after it went down, in one run of xdotool: up again before
// the state the click leads to reads the mouse (a menu's fade out and the input's block after it
// take longer), which would take a button still down as a press of its own, such as a scene's
// "go on".
void ClickMouseBriefly(const std::string& windowId, int button);
// Gives the window the keyboard focus, then runs the xdotool action ("keydown w", "mousemove_relative
// 200 0"); false when xdotool failed.
bool WindowAction(const std::string& windowId, const std::string& action);

// Saves the window's contents in the format the path's extension names; true when the file was
// written. Shots the test reads itself are BMP (".bmp": a tenth of a PNG's time on a busy
// machine); PNG is for the shots kept for a person to look at.
bool SaveWindowShot(const std::string& windowId, const std::string& path);
