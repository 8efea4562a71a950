// The yardstick of the start-up benchmark: the least a game of ours could do before its first frame
// (a 1280 x 720 window with a GL 2.1 compatibility context, cleared and shown once). Like storey, it
// writes one byte to the file descriptor named by STOREY_REPORT_FIRST_FRAME once that frame is shown,
// then runs until it is closed or stopped.
#include <SFML/OpenGL.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Window.hpp>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int)
{
    stopRequested = 1;
}

void ReportFirstFrame()
{
    const char* text = std::getenv("STOREY_REPORT_FIRST_FRAME");
    if (!text)
        return;
    const int fd = std::atoi(text);
    const char byte = 1;
    if (write(fd, &byte, 1) == 1)
        close(fd);
}
}  // namespace

int main()
{
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    sf::Window window(sf::VideoMode(1280, 720, 32), "bare window", sf::Style::Titlebar | sf::Style::Close,
                      sf::ContextSettings(24, 0, 0, 2, 1));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    bool reported = false;
    while (window.isOpen() && !stopRequested) {
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed)
                window.close();
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.display();
        if (!reported) {
            ReportFirstFrame();
            reported = true;
        }
        sf::sleep(sf::milliseconds(16));
    }
    return 0;
}
