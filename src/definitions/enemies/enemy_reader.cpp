#include "definitions/enemies/enemy_reader.h"

#include <memory>
#include <string>
#include <utility>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "definitions/common/block_lines.h"
#include "definitions/common/block_numbers.h"
#include "definitions/common/header_id.h"
#include "definitions/common/numbered_by_position.h"
#include "definitions/enemies/enemy_handlers.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"

namespace {

constexpr std::size_t kBlockLines = 13;
constexpr std::size_t kFrameSlots = 13;
// Lines 2 to 10 must be there for a block to count; the file may end within lines 11 to 13.
constexpr std::size_t kLastRequiredLine = 10;

class EnemyFileReader {
public:
    EnemyFileReader(std::istream& in, LineSource source, DefinitionList<EnemyInfo>& enemies)
        : lines_(in, source), enemies_(enemies)
    {
    }

    void ReadAll()
    {
        std::string header;
        while (lines_.NextHeader(header, [](const std::string& h) { return !IsNoneValue(h); })) {
            if (!ReadBlock(header))
                break;
        }
    }

private:
    // Reads the block after its header; false when the file ended inside lines 2 to 10.
    bool ReadBlock(const std::string& header)
    {
        auto info = std::make_unique<EnemyInfo>();
        const Tokens words = Tokenize(header, ' ');
        info->name = words[0];
        while (!info->name.empty() && info->name.back() == '\r')
            info->name.pop_back();
        int64_t id = 0;
        const HeaderId kind = ReadHeaderId(words, "Enemy", info->name, id);

        // The gap positions are taken only with the completed definition.
        std::size_t gapPositions = 0;
        if (kind == HeaderId::Numbered) {
            info->id = static_cast<int32_t>(id);
            for (std::size_t gap = gap_; static_cast<int64_t>(gap) < id; ++gap, ++gapPositions)
                Log("Filling enemy id gap: " + std::to_string(gap) + "...\n");
        }
        if (kind != HeaderId::Refused)
            Log("Loading enemy \"" + info->name + "\"...\n");

        BlockBody body(kBlockLines);
        const BlockNumbers numbers("Enemy", info->name, body);
        if (!lines_.ReadBody(body, kLastRequiredLine)) {
            numbers.Report("the file ends inside its block; not loaded");
            return false;
        }
        if (kind == HeaderId::Refused)
            return true;
        FillFromBody(*info, body, numbers);
        info->frameTextures.resize(kFrameSlots);
        info->secondFrameTextures.resize(kFrameSlots);
        enemies_.Add(std::move(info), gapPositions + 1);
        gap_ = enemies_.size();
        Log("Done!\n");
        return true;
    }

    static void FillFromBody(EnemyInfo& info, const BlockBody& body, const BlockNumbers& numbers)
    {
        info.health = numbers.Int(2);
        info.damage = numbers.Int(3);
        info.speed = numbers.Float(4);
        info.attackDelay = numbers.Float(5);
        info.ranged = numbers.Flag(6);
        info.projectileAttack = numbers.Flag(7);
        info.scale = numbers.Float(8);
        info.dropType = numbers.Int(9);
        info.dropIndex = numbers.Int(10);
        info.removeAtDeath = numbers.Flag(11);
        info.radius = static_cast<float>(numbers.Int(12));
        if (!body.present[13]) {
            numbers.Report("the file ends before line 13; missing lines read as empty");
            return;
        }

        const LineWords words(body.lines[13]);
        info.explosion = numbers.Int(13, words[0]);
        if (words.Given(1))
            info.projectileSpeed = static_cast<float>(numbers.Int(13, words[1]));
        if (words.Given(2))
            info.spareFlag = numbers.Int(13, words[2]) != 0;
        if (words.Given(3))
            info.projectileSpread = static_cast<float>(numbers.Int(13, words[3]));
        if (words.Given(4))
            info.knockback = numbers.Float(13, words[4]);
        if (words.Given(5))
            info.launchHeight = numbers.Float(13, words[5]);
    }

    BlockLines lines_;
    DefinitionList<EnemyInfo>& enemies_;
    std::size_t gap_ = 0; // entries the list should hold before the next definition
};

} // namespace

void ReadEnemyInfos(DefinitionList<EnemyInfo>& enemies)
{
    Log("[Loading enemies]\n");
    DataText file(DataFolder + "Enemies.dat");
    if (!file.IsOpen())
        return;
    EnemyFileReader(file.Stream(), file.Source(), enemies).ReadAll();

    for (EnemyInfo* info : enemies) {
        LoadStates(info);
        BindEnemyStateHandlers(*info);
    }
    NumberByPositionWhenUnnumbered(enemies);
}
