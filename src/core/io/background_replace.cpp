/*
 * Passes one file write at a time to a thread started on first use. Start sets pending_, Run
 * clears it once the result is stored, and both Start and Wait sleep on changed_ until it is
 * false; mutex_ guards all the fields they share.
 */
#include "core/io/background_replace.h"

#include <utility>

#include "core/io/replace_file.h"

BackgroundReplace::~BackgroundReplace()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

std::optional<bool> BackgroundReplace::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    // Taking the result empties it, so each result is reported once.
    return std::exchange(result_, std::nullopt);
}

void BackgroundReplace::Start(std::string path, std::string bytes)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    path_ = std::move(path);
    bytes_ = std::move(bytes);
    pending_ = true;
    result_.reset();
    if (!thread_.joinable())
        thread_ = std::thread(&BackgroundReplace::Run, this);
    lock.unlock();
    changed_.notify_all();
}

void BackgroundReplace::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // A write handed over before the stop is still made.
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_)
            return;
        // With its own copies the write runs unlocked; pending_ stays true meanwhile, which keeps
        // Start from replacing the bytes.
        const std::string path = path_;
        const std::string bytes = std::move(bytes_);
        lock.unlock();
        const bool written = ReplaceFile(path, bytes);
        lock.lock();
        result_ = written;
        pending_ = false;
        changed_.notify_all();
    }
}
