/*
 * Reads a level map into a flat vector of 16-bit words, edits cells in place and writes the vector
 * back, and uses this to make altered copies of the demo's data. The map helpers ask Whole()
 * before they touch a cell, and their edits reach the disk only through Save(). Changes to text
 * files are made on a string in memory, which then replaces the target file.
 */
#include "map_words.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "support/files.h"

MapWords::MapWords(const std::filesystem::path& path) : path_(path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Low byte first: 0x34 0x12 becomes 0x1234. An odd last byte is dropped, and a file that does
    // not open leaves words_ empty, which Whole() reports as false.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        words_.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
}

bool MapWords::Save() const
{
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (uint16_t w : words_) {
        out.put(static_cast<char>(w & 0xFF));
        out.put(static_cast<char>(w >> 8));
    }
    // Stream errors stick, so this one check also covers a failed open or an earlier failed put.
    return static_cast<bool>(out.flush());
}

bool MapWords::Whole() const
{
    // The size test must come first, since it guards the header reads after it. Two storeys of 16
    // by 16 cells need 4 + 5 * 2 * 16 * 16 = 2564 words.
    return words_.size() >= 4 && words_[0] == 1
           && words_.size() >= 4 + 5 * std::size_t{words_[1]} * words_[2] * words_[3];
}

uint16_t& MapWords::At(int layer, int storey, int column, int row)
{
    const std::size_t cells = static_cast<std::size_t>(Width() * Height());
    // With 2 storeys of 10 by 8 cells, At(1, 1, 4, 3) is word 4 + (1 * 2 + 1) * 80 + 3 * 10 + 4 =
    // 278. Only an index past the last word throws: a column beyond the width lands in a later
    // row.
    return words_.at(4 + (static_cast<std::size_t>(layer * Storeys() + storey)) * cells
                     + static_cast<std::size_t>(row * Width() + column));
}

int MapWords::ClearObjects(uint16_t object)
{
    int cleared = 0;
    for (int storey = 0; storey < Storeys(); ++storey)
        for (int row = 0; row < Height(); ++row)
            for (int column = 0; column < Width(); ++column)
                if (uint16_t& placed = At(kObjectLayer, storey, column, row); placed == object) {
                    placed = 0;
                    At(kParameterLayer, storey, column, row) = 0;
                    ++cleared;
                }
    return cleared;
}

bool DemoCopyWithout(const std::filesystem::path& folder, std::initializer_list<uint16_t> objects)
{
    // Without an overwrite option the copy throws when a file already exists in `folder`, so each
    // copy needs a fresh place.
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    MapWords map(folder / "Maps" / "Courtyard.map");
    if (!map.Whole())
        return false;
    int cleared = 0;
    for (uint16_t object : objects)
        cleared += map.ClearObjects(object);
    // The count is a sum, so one of several objects may be absent; if none was found, the map is
    // not rewritten.
    return cleared > 0 && map.Save();
}

bool DemoCopyWithoutEnemies(const std::filesystem::path& folder)
{
    constexpr uint16_t kEnemyObject = 7;
    if (!DemoCopyWithout(folder, {kEnemyObject}))
        return false;
    MapWords cellars(folder / "Maps" / "Cellars.map");
    return cellars.Whole() && cellars.ClearObjects(kEnemyObject) > 0 && cellars.Save();
}

bool DemoCopyWithHarmlessEnemies(const std::filesystem::path& folder)
{
    constexpr int kDamageLine = 2;  // counted from the block's name line, 0
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path path = folder / "Enemies.dat";
    std::istringstream in(ReadFileBytes(path));
    std::string out;
    // Starts at -1 so that a block's first line counts as 0; a blank line sets it back. Lines
    // starting with "//" neither count nor end a block.
    int lineInBlock = -1, changed = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            lineInBlock = -1;
        } else if (line.rfind("//", 0) != 0 && ++lineInBlock == kDamageLine) {
            line = "0";
            ++changed;
        }
        out += line + "\n";
    }
    WriteFileBytes(path, out);
    // Reading the file back shows a short or failed write.
    return changed > 0 && ReadFileBytes(path) == out;
}

bool DemoCopyStartingAt(const std::filesystem::path& folder, int column, int row, int facing)
{
    constexpr uint16_t kEnemyObject = 7;
    constexpr uint16_t kStartObject = 9;
    if (!DemoCopyWithout(folder, {kEnemyObject}))
        return false;
    MapWords map(folder / "Maps" / "Courtyard.map");
    // Reads the map that DemoCopyWithout has just saved, and insists on exactly one start, so that
    // the new one is the only one.
    if (!map.Whole() || map.ClearObjects(kStartObject) != 1)
        return false;
    map.At(MapWords::kObjectLayer, 0, column, row) = kStartObject;
    // The sixth word of the level's options line is the start code.
    std::ifstream in(folder / "Maps.dat", std::ios::binary);
    std::string levels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string options = "0 None None None None 1 1 0";
    const std::size_t at = levels.find(options);
    if (at == std::string::npos)
        return false;
    levels.replace(at, options.size(), "0 None None None None " + std::to_string(facing) + " 1 0");
    std::ofstream out(folder / "Maps.dat", std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out << levels) && map.Save();
}

namespace {

// The copy's "Config.ini" with `binding` first in its [Input] section; nothing when it has none.
std::optional<std::string> ConfigWithBinding(const std::filesystem::path& folder, const std::string& binding)
{
    std::string config = ReadFileBytes(folder / "Config.ini");
    const std::string section = "[Input]\n";
    const std::size_t input = config.find(section);
    if (input == std::string::npos)
        return std::nullopt;
    config.insert(input + section.size(), binding + "\n");
    return config;
}

// Gives the line "key=..." the value; false when the text has no such line.
bool SetConfigValue(std::string& config, const std::string& key, const std::string& value)
{
    const std::string line = "\n" + key + "=";
    const std::size_t at = config.find(line);
    if (at == std::string::npos)
        return false;
    const std::size_t start = at + line.size();
    // Replaces up to the line's end and keeps the newline. On a last line without one, the count
    // runs past the end and replace stops at the end of the text.
    config.replace(start, config.find('\n', start) - start, value);
    return true;
}

}  // namespace

bool WriteConfigWithBinding(const std::filesystem::path& folder, const std::string& binding)
{
    const std::optional<std::string> config = ConfigWithBinding(folder, binding);
    if (!config)
        return false;
    WriteFileBytes("Config.ini", *config);
    return true;
}

bool WriteStillConfigWithBinding(const std::filesystem::path& folder, const std::string& binding)
{
    std::optional<std::string> config = ConfigWithBinding(folder, binding);
    // Both settings must be found before anything is written.
    if (!config || !SetConfigValue(*config, "movebob", "0") || !SetConfigValue(*config, "weaponbob", "0"))
        return false;
    WriteFileBytes("Config.ini", *config);
    return true;
}
