#include "support/test_display.h"

#include "support/x_server.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace {

Display* RealXOpenDisplay(const char* name)
{
    static const auto real = reinterpret_cast<Display* (*)(const char*)>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    return real(name);
}

// No test draws on a display it would share with others, or on a desktop.
[[maybe_unused]] const int kInheritedDisplayDropped = unsetenv("DISPLAY");

}  // namespace

const std::string& TestDisplay()
{
    static const std::string display = [] {
        // The server ends itself once the process's last connection closes (-terminate); the
        // connection opened here and never closed makes that the process's exit, however it ends.
        // Nothing stops it before then: objects destroyed at exit may still talk to it.
        std::vector<std::string> args = {"-terminate"};
        const std::vector<std::string>& screen = GameScreenArgs();
        for (const std::string& arg : screen)
            if (arg != "-noreset")
                args.push_back(arg);
        static XServer* const server = new XServer(args);
        if (server->Display().empty() || !RealXOpenDisplay(server->Display().c_str()))
            return std::string();
        return server->Display();
    }();
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    return display;
}

// Every connection of the process comes here, the window library's and the GL driver's included:
// one that would take DISPLAY while the process has none starts the process's own server first.
// A DISPLAY a test sets itself is used as it is.
Display* XOpenDisplay(const char* name)
{
    if ((name == nullptr || *name == '\0') && std::getenv("DISPLAY") == nullptr)
        TestDisplay();
    return RealXOpenDisplay(name);
}
