#pragma once
// Whether a data file exists, in the data pack or on disk, with a cache per path.
#include <string>

// checkDisk: also look on disk when the pack lacks the file (save slots live on disk).
// threadSafe: neither read nor write the cache and read the pack through a stream of its own,
//             for the parallel image loops. Otherwise main thread only.
// refresh: ignore the cached answer (and store the new one).
// A pack entry of 0 bytes counts as absent.
bool FileExists(const std::string& path, bool checkDisk = false, bool threadSafe = false, bool refresh = false);
