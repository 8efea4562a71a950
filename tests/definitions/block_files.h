#pragma once
// The three block files ("Enemies.dat", "Decorations.dat", "Weapons.dat") as the tests write
// them: one type per file naming its reader and a good block, and a data-folder fixture whose
// reader fills a list of definitions (which owns them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "definitions/decorations/decoration_reader.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/weapons/weapon_reader.h"
#include "entities/enemy/enemy_state_handlers.h"
#include "entities/enemy/state_handler_registration.h"

struct EnemyFile {
    using Info = EnemyInfo;
    using List = DefinitionList<EnemyInfo>;
    static constexpr const char* kFile = "Enemies.dat";
    static constexpr const char* kKind = "Enemy";
    static constexpr const char* kTitle = "[Loading enemies]\n";
    static constexpr std::size_t kLastRequiredLine = 10;
    static constexpr EnemyStateHandler kDeadHandler = EnemyDeadHandler;

    // Lines 2 to 13: health 10, damage 3, speed 96.5, attack delay 1.5, ranged, no projectile
    // attack, scale 1.25, drop 4 / 2, removed at death, radius 24, line 13 "0".
    static std::vector<std::string> Body()
    {
        return {"10", "3", "96.5", "1.5", "1", "0", "1.25", "4", "2", "1", "24", "0"};
    }
    static double Line2(const Info& info) { return info.health; }
    // A last line whose last word is read, and that word's field.
    static constexpr const char* kLastLineOfWords = "0 300";
    static double LastWord(const Info& info) { return info.projectileSpeed; }
    static void Read(List& list) { ReadEnemyInfos(list); }
    static std::string Loading(const std::string& name) { return "Loading enemy \"" + name + "\"...\n"; }
    static std::string GapLine(int id) { return "Filling enemy id gap: " + std::to_string(id) + "...\n"; }
    static std::string GapRangeLine(int first, int last)
    {
        return "Filling enemy id gap: " + std::to_string(first) + " to " + std::to_string(last) + "...\n";
    }
    static constexpr bool kUnnumberedTakesNextPosition = false;
    static constexpr bool kAnnouncesRefusedBlock = false;
};

struct DecorationFile {
    using Info = DecorationInfo;
    using List = DefinitionList<DecorationInfo>;
    static constexpr const char* kFile = "Decorations.dat";
    static constexpr const char* kKind = "Decoration";
    static constexpr const char* kTitle = "[Loading decorations]\n";
    static constexpr std::size_t kLastRequiredLine = 6;
    static constexpr EnemyStateHandler kDeadHandler = EnemyDeadHandler;

    // Lines 2 to 8: health 40, shootable, not ray-blocking, scale 1.5, drop 2 / 3, line 8 "24".
    static std::vector<std::string> Body() { return {"40", "1", "0", "1.5", "2", "3", "24"}; }
    static double Line2(const Info& info) { return info.health; }
    static constexpr const char* kLastLineOfWords = "16 1 3";
    static double LastWord(const Info& info) { return info.snapMode; }
    static void Read(List& list) { ReadDecorationInfos(list); }
    static std::string Loading(const std::string& name) { return "Loading decoration \"" + name + "\"...\n"; }
    static std::string GapLine(int) { return ""; }  // gaps are filled silently
    static std::string GapRangeLine(int, int) { return ""; }
    static constexpr bool kUnnumberedTakesNextPosition = true;
    static constexpr bool kAnnouncesRefusedBlock = true;
};

struct WeaponFile {
    using Info = WeaponInfo;
    using List = WeaponList;
    static constexpr const char* kFile = "Weapons.dat";
    static constexpr const char* kKind = "Weapon";
    static constexpr const char* kTitle = "[Loading weapons]\n";
    static constexpr std::size_t kLastRequiredLine = 13;
    static constexpr EnemyStateHandler kDeadHandler = nullptr;  // weapon states get no behaviour

    // Lines 2 to 13: offset 5, -7; max ammo 90; damage 12 with explosion 3; fire rate 8;
    // pellets 2; not melee; projectile; magazine 6; reload rate 20; ammo 30; line 13 "1.5".
    static std::vector<std::string> Body()
    {
        return {"5", "-7", "90", "12 3", "8", "2", "0", "1", "6", "20", "30", "1.5"};
    }
    static double Line2(const Info& info) { return info.offsetX; }
    static constexpr const char* kLastLineOfWords = "1.5 500";
    static double LastWord(const Info& info) { return info.projectileSpeed; }
    static void Read(List& list)
    {
        GameInfo game;
        LoadWeaponInfos(list, game);
    }
};

// The header and body lines, each ended by a line feed.
inline std::string BlockText(const std::string& header, const std::vector<std::string>& body)
{
    std::string text = header + "\n";
    for (const std::string& line : body)
        text += line + "\n";
    return text;
}

// File's good block under `header`, its line `line` (counted from the header as 1) replaced.
template <typename File>
std::string BlockOf(const std::string& header, std::size_t line = 0, const std::string& text = "")
{
    std::vector<std::string> body = File::Body();
    if (line >= 2)
        body[line - 2] = text;
    return BlockText(header, body);
}

template <typename Info, typename List = DefinitionList<Info>>
class DefinitionListTest : public DataFolderTest {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& info : list_)
            names.push_back(info->name);
        return names;
    }

    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (const auto& info : list_)
            ids.push_back(info->id);
        return ids;
    }

    List list_;
};

// Writes `text` as File's file and reads it into list_, with the entities' state handlers
// registered as start-up does.
template <typename File>
class BlockFileTest : public DefinitionListTest<typename File::Info, typename File::List> {
protected:
    BlockFileTest() { RegisterEntityStateHandlers(); }

    void Read(const std::string& text)
    {
        this->WriteData(File::kFile, text);
        File::Read(this->list_);
    }
};
