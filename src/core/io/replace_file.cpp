#include "core/io/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Written, on the disk and closed; the descriptor is closed in every case.
bool WriteAndClose(int fd, std::string_view bytes)
{
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    return written && closed;
}

}  // namespace

std::string TemporaryPathFor(const std::string& path)
{
    return path + ".tmp";
}

bool ReplaceFile(const std::string& path, std::string_view bytes)
{
    const std::string temporary = TemporaryPathFor(path);
    // A link left at the temporary's name must not send the bytes elsewhere, and a pipe there must
    // not wait for a reader.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0)
        return false;
    struct stat facts {};
    if (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        close(fd);
        return false;
    }
    // From here the temporary is a plain file of ours: every failure removes it.
    const bool emptied = ftruncate(fd, 0) == 0;
    if (!emptied)
        close(fd);
    if (emptied && WriteAndClose(fd, bytes) && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}
