// The whole process on the demo game, run under a display (xvfb-run): from the start of the
// process until its GL context is up ("context_s"), and until it has exited after a SIGTERM sent
// at that moment (the manual time: the rest of start-up, one pass of the frame loop and the
// shutdown).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
using Clock = std::chrono::steady_clock;

pid_t StartStorey(int& stdoutFd)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(STOREY_EXE, STOREY_EXE, "-data", STOREY_DEMO_DATA_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    stdoutFd = fds[0];
    return pid;
}

// Reads the child's output until the line that follows the context's creation.
bool WaitForContextLine(int fd)
{
    std::string seen;
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find("OpenGL Version:") != std::string::npos)
            return true;
    }
    return false;
}

void BM_StartupToFirstFrame(benchmark::State& state)
{
    std::filesystem::path workDir = std::filesystem::temp_directory_path() / "storey_bench_startup";
    std::filesystem::create_directories(workDir);
    std::filesystem::current_path(workDir);
    double contextSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        int fd = -1;
        pid_t pid = StartStorey(fd);
        if (pid < 0 || !WaitForContextLine(fd)) {
            state.SkipWithError("storey did not open its window (is there a display?)");
            break;
        }
        contextSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fd);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("storey did not shut down in order");
            break;
        }
    }
    state.counters["context_s"] = benchmark::Counter(contextSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace
