#pragma once
// An X server of the test's own (Xvfb), up for the object's lifetime.
#include <sys/types.h>

#include <string>
#include <vector>

class XServer {
public:
    // Starts Xvfb with these arguments (after the display number it picks itself) and waits until
    // it takes clients; Display() is empty when it did not start.
    explicit XServer(const std::vector<std::string>& args);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The screen every end-to-end test's game plays on.
const std::vector<std::string>& GameScreenArgs();
