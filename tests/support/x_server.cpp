#include "support/x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XServer::XServer(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // The signal follows the thread that forked: a server started from a worker thread would stop
    // when that thread ends.
    const bool mainThread = gettid() == getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test killed by its timeout takes its server with it.
        if (mainThread)
            prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> all = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(fds[1]);
    // The server writes its display number, then a line feed, once it accepts clients; it stops
    // if the pipe closes before it has written both. A loaded machine may take a while to start it.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&ready, 1, 60000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    if (c == '\n' && !number.empty())
        display_ = ":" + number;
    close(fds[0]);
}

XServer::~XServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

const std::vector<std::string>& GameScreenArgs()
{
    static const std::vector<std::string> args = {"-screen", "0", "1280x720x24", "-noreset"};
    return args;
}
