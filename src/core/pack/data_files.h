#pragma once
// The game's content files, named by their data-folder path (DataFolder + relative path, "/"
// separators). Only this interface decides where they come from: gDataPack while UsePack is set
// (looked up lower-cased, an empty entry counting as missing), otherwise the disk (where an
// empty file is found). Readers say how they take a file in and never look at the source.
//
// Paths are built from content (names in definition files, state files, models), so every read
// first checks that its path stays inside the data folder (InsideDataFolder). One that leaves it
// opens nothing, and one "Startup.log" line names it and the file that asked for it
// (DataFileAsker):
//   Refused "Data/States/../../x.states", named in "Data/Enemies.dat": it leaves the data folder
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pack/data_file_asker.h"
#include "core/pack/pack_buffer.h"

// Which thread reads. A worker reads the pack through a stream opened for that read and
// leaves FileExists' cache alone, so the parallel picture loops share nothing.
enum class ReadThread { Main, Worker };

// What happens before a disk file is opened. FileExistsFirst asks FileExists, whose cache
// keeps a path's first answer on the main thread and spares the loader a missing file (and
// its error message); OpenDirectly lets the loader try and report what it reports.
enum class DiskCheck { OpenDirectly, FileExistsFirst };

struct DataFileOptions {
    ReadThread thread = ReadThread::Main;
    DiskCheck diskCheck = DiskCheck::OpenDirectly;
};

// The two ways a reader takes a file in; each returns whether it loaded it.
struct DataFileLoaders {
    // The bytes read out of the pack, never empty.
    std::function<bool(PackBuffer& bytes)> fromBytes;
    // The disk file to open, for decoders and streams that read it themselves.
    std::function<bool(const std::string& diskPath)> fromDiskFile;
};

// Whether content files come from the data pack (else from the data folder on disk). Files that
// depend on where the content lies ask this rather than UsePack.
bool ContentFromPack();

// The path to read for `path` when it is DataFolder followed by a name that stays inside the
// folder (NormalInsideName; from the pack the folder matches as pack names do, and "\" separates
// too): DataFolder and the name resolved. Nothing when it leaves the folder.
std::optional<std::string> InsideDataFolder(const std::string& path);

// Hands the file to the loader that fits where it is and returns its answer; false, calling
// neither, when the file is missing or refused. bytes receives the pack's bytes and keeps them
// after the call, for loaders that go on reading them (fonts, streamed music).
bool LoadDataFile(const std::string& path, PackBuffer& bytes, const DataFileLoaders& load,
                  DataFileOptions options = {});
// The same with the pack's bytes freed afterwards.
bool LoadDataFile(const std::string& path, const DataFileLoaders& load, DataFileOptions options = {});

// The whole file into bytes. False when it is missing, refused or the disk file does not open.
bool ReadDataFile(const std::string& path, std::vector<std::uint8_t>& bytes, DataFileOptions options = {});

// The name two spellings of one file share: "." and ".." parts resolved inside the data folder;
// the pack also ignores letter case and takes "\" for "/", while a disk path keeps them.
std::string DataFileKey(const std::string& path);
