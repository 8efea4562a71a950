// Damaged "Data.pak" files: the index reader must skip what is bad and never hand out bytes
// that lie outside the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/pack/data_pack.h"
#include "quiet_log.h"

// Runs once before the first input. "scratch_folder.h" defines this same function, so including it
// here as well would clash.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SendLogToDevNull();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One file in memory serves the whole process, rewritten for each input.
    static const int fd = memfd_create("pack", 0);
    if (fd < 0)
        std::abort();
    // Emptied first: without that, a 10-byte input after a 100-byte one would keep 90 old bytes.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    DataPack pack;
    pack.LoadIndex("/proc/self/fd/" + std::to_string(fd));
    PackBuffer buffer;
    for (const auto& [name, entry] : pack.Index()) {
        if (entry.offset < 0 || entry.size < 0 || entry.offset + entry.size > static_cast<std::int64_t>(size))
            std::abort();
        pack.ReadFile(buffer, name);
        // An empty buffer passes as a refused read; a partly filled one does not.
        if (buffer.size != 0 && buffer.size != entry.size)
            std::abort();
        // Undoing the XOR with the key must give back the input's own bytes at the entry's offset.
        for (std::int64_t i = 0; i < buffer.size; ++i)
            if (static_cast<std::uint8_t>(buffer.data[i] ^ pack.Key()) != data[entry.offset + i])
                std::abort();
        pack.ReadFileOwnStream(buffer, name);
    }
    pack.ReadFile(buffer, "Data/missing");
    return 0;
}
