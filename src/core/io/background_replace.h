#pragma once
// ReplaceFile on a thread of its own, one write at a time: the caller hands the bytes over and goes
// on while the disk takes them (ReplaceFile waits for the disk before its rename, milliseconds).
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class BackgroundReplace {
public:
    BackgroundReplace() = default;
    // Finishes the write handed over last.
    ~BackgroundReplace();
    BackgroundReplace(const BackgroundReplace&) = delete;
    BackgroundReplace& operator=(const BackgroundReplace&) = delete;

    // Waits until the write handed over last is done: its result, or nothing when none was handed
    // over since the last Wait.
    std::optional<bool> Wait();
    // Waits for the write before (its result is then lost: call Wait first to have it), then
    // replaces path with bytes on the writer thread, which starts with the first write.
    void Start(std::string path, std::string bytes);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string path_;
    std::string bytes_;
    bool pending_ = false;  // handed over, not written yet
    bool stopping_ = false;
    std::optional<bool> result_;
    std::thread thread_;
};
