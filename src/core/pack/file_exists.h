#pragma once
// Whether a data file exists, in the data pack or on disk, with a cache per path.
#include <string>

// Where to look. DataSource: where data files are read from (the pack while it is in use,
// else the disk). PackThenDisk: the pack, then the disk when the pack lacks the file (save
// slots live on disk).
enum class FileLookup { DataSource, PackThenDisk };

// Cached: a path's first answer stands; main thread only. Refresh: ask again and store the
// new answer; main thread only. WorkerThread: neither read nor write the cache and read the
// pack through a stream of its own, for the parallel picture loops.
enum class ExistsMode { Cached, Refresh, WorkerThread };

// A pack entry of 0 bytes counts as absent.
bool FileExists(const std::string& path, FileLookup lookup = FileLookup::DataSource,
                ExistsMode mode = ExistsMode::Cached);
