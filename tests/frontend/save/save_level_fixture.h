#pragma once
// A running level "Keep.map" whose map file the test writes, the menu opened from the world, and
// the saved file as text.
#include <filesystem>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "support/files.h"
#include "support/map_file_writer.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"

class SaveLevelTest : public LevelStatesTest {
public:
    static constexpr const char* kSlot = "Saves/Slot1.save";

    // The text without the two numbers that each load raises: the next object number (the first
    // line) and the next sound number (after the count of the playing sounds, which end the file).
    static std::string WithoutNextNumbers(const std::string& text)
    {
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        for (std::size_t sounds = 0; sounds + 2 < lines.size(); ++sounds) {
            if (lines[lines.size() - sounds - 2] == std::to_string(sounds)) {
                lines.erase(lines.end() - static_cast<std::ptrdiff_t>(sounds) - 1);
                break;
            }
        }
        std::string rest;
        for (std::size_t i = 1; i < lines.size(); ++i)
            rest += lines[i] + "\n";
        return rest;
    }

protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        std::filesystem::create_directory("Saves");
        AddLevel("Keep.map");
    }

    // A map file of one storey with the player's start on cell (0, 0), which sets its weapons up.
    static MapFileWriter MapWithStart(int width = 4, int height = 4)
    {
        MapFileWriter file(1, width, height);
        file.Set(0, 0, 0, 0, 1).Set(1, 0, 0, 0, 9);
        return file;
    }
    // Writes the level's map file and starts the level.
    void Start(const MapFileWriter& file = MapWithStart())
    {
        WriteFileBytes(DataFolder + "Maps/Keep.map", file.Text());
        LoadLevel(0, false);
        ASSERT_TRUE(world.map && world.map->built);
        menu.returnTo = &world;
        ClearLog();
    }

    Menu& TheMenu() { return *menu.menu; }
    Map& Level() { return *world.map; }
    std::string Saved() { return ReadFileBytes(kSlot); }
    // Line `number` (from 1) of the text.
    static std::string Line(const std::string& text, int number)
    {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
};
