#pragma once
// Puts a test's data files where the readers look: loose under "Data/" in the working folder,
// or packed into "Data.pak" (names "Data/..." with a non-zero key). Sets DataFolder and UsePack
// and loads the pack index; the previous values come back when the object goes.
#include <map>
#include <string>

enum class DataSource { Disk, Pack };

class GameData {
public:
    explicit GameData(DataSource source) : source_(source) {}
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // relative: the path under the data folder, "/" separated ("Maps.dat", "States/Imp.states").
    GameData& Add(const std::string& relative, const std::string& bytes);
    // Writes the files (or the pack) and routes the readers to them. Call once, after the Adds.
    void Install();

    DataSource Source() const { return source_; }

private:
    DataSource source_;
    std::map<std::string, std::string> files_;
    bool installed_ = false;
    std::string previousFolder_;
    bool previousUsePack_ = false;
};

// Readable test names for a parameterised DataSource.
const char* DataSourceName(DataSource source);
