#include "definitions/enemies/enemy_reader.h"

#include <array>
#include <memory>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "definitions/common/number_words.h"
#include "definitions/enemies/enemy_handlers.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"
#include "media/assets/game_resources.h"

namespace {

constexpr std::size_t kBlockLines = 13;
constexpr std::size_t kFrameSlots = 13;
// Lines 2 to 10 must be there for a block to count; the file may end within lines 11 to 13.
constexpr std::size_t kLastRequiredLine = 10;

// The body lines of one block (lines 2 to 13) and whether each was in the file.
struct BlockBody {
    std::array<std::string, kBlockLines + 1> lines; // indexed by line number
    std::array<bool, kBlockLines + 1> present{};
};

class EnemyFileReader {
public:
    EnemyFileReader(std::istream& in, LineSource source, std::vector<EnemyInfo*>& enemies)
        : in_(in), source_(source), enemies_(enemies)
    {
    }

    void ReadAll()
    {
        std::string line;
        while (ReadToEnd(line)) {
            const std::string header = CleanLine(line);
            if (IsNoneValue(header))
                continue;
            if (!ReadBlock(header))
                break;
        }
    }

private:
    // Reads one line; false when the file ended on it (a last line without a line feed included).
    bool ReadToEnd(std::string& line)
    {
        const bool got = ReadLine(in_, line, source_);
        if (!got)
            line.clear();
        return got && !in_.eof();
    }

    // Reads the block after its header; false when the file ended inside lines 2 to 10.
    bool ReadBlock(const std::string& header)
    {
        auto info = std::make_unique<EnemyInfo>();
        const Tokens words = Tokenize(header, ' ');
        info->name = words[0];
        while (!info->name.empty() && info->name.back() == '\r')
            info->name.pop_back();
        int64_t id = 0;
        const bool numbered = ReadId(words, info->name, id);
        const bool refused = numbered && id > kMaxEnemyId;
        const std::size_t sizeBefore = enemies_.size();

        if (refused) {
            Log("Enemy \"" + info->name + "\": id " + std::to_string(id) + " is above " +
                std::to_string(kMaxEnemyId) + "; block skipped\n");
        } else if (numbered) {
            info->id = static_cast<int32_t>(id);
            for (; static_cast<int64_t>(gap_) < id; ++gap_) {
                enemies_.push_back(info.get());
                Log("Filling enemy id gap: " + std::to_string(gap_) + "...\n");
            }
        }
        if (!refused)
            Log("Loading enemy \"" + info->name + "\"...\n");

        BlockBody body;
        if (!ReadBody(body)) {
            // The gap entries must not point at a definition that is never completed.
            enemies_.resize(sizeBefore);
            Log("Enemy \"" + info->name + "\": the file ends inside its block; not loaded\n");
            return false;
        }
        if (refused)
            return true;
        FillFromBody(*info, body);
        info->frameTextures.resize(kFrameSlots);
        info->secondFrameTextures.resize(kFrameSlots);
        enemies_.push_back(info.release());
        gap_ = enemies_.size();
        Log("Done!\n");
        return true;
    }

    // Word 2 of the header is the number counted from 1; the id is one less.
    static bool ReadId(const Tokens& words, const std::string& name, int64_t& id)
    {
        if (words.Count() < 2 || words[1].empty())
            return false;
        int32_t number = 0;
        if (!ReadIntWord(words[1], number)) {
            Log("Enemy \"" + name + "\": \"" + RemoveCR(words[1]) + "\" is no id; read as unnumbered\n");
            return false;
        }
        id = static_cast<int64_t>(number) - 1;
        if (id < INT32_MIN)
            id = INT32_MIN;
        return true;
    }

    bool ReadBody(BlockBody& body)
    {
        for (std::size_t n = 2; n <= kBlockLines; ++n) {
            if (n <= kLastRequiredLine) {
                if (!ReadToEnd(body.lines[n]))
                    return false;
                body.present[n] = true;
            } else {
                body.present[n] = ReadLine(in_, body.lines[n], source_);
                if (!body.present[n])
                    body.lines[n].clear();
            }
        }
        return true;
    }

    static void FillFromBody(EnemyInfo& info, const BlockBody& body)
    {
        const auto number = [&](std::size_t n) { return IntOf(info, body, n, body.lines[n]); };
        const auto real = [&](std::size_t n) { return FloatOf(info, body, n, body.lines[n]); };
        info.health = number(2);
        info.damage = number(3);
        info.speed = real(4);
        info.attackDelay = real(5);
        info.ranged = number(6) != 0;
        info.projectileAttack = number(7) != 0;
        info.scale = real(8);
        info.dropType = number(9);
        info.dropIndex = number(10);
        info.removeAtDeath = number(11) != 0;
        info.radius = static_cast<float>(number(12));
        if (!body.present[13]) {
            Log("Enemy \"" + info.name + "\": the file ends before line 13; missing lines read as empty\n");
            return;
        }

        // Line 13: word 1 is required, each later word optional (empty counts as absent).
        const Tokens words = Tokenize(body.lines[13], ' ');
        const auto given = [&](int word) { return words.Count() > word && !words[word].empty(); };
        info.explosion = IntOf(info, body, 13, words[0]);
        if (given(1))
            info.projectileSpeed = static_cast<float>(IntOf(info, body, 13, words[1]));
        if (given(2))
            info.spareFlag = IntOf(info, body, 13, words[2]) != 0;
        if (given(3))
            info.projectileSpread = static_cast<float>(IntOf(info, body, 13, words[3]));
        if (given(4))
            info.knockback = FloatOf(info, body, 13, words[4]);
        if (given(5))
            info.launchHeight = FloatOf(info, body, 13, words[5]);
    }

    static int32_t IntOf(const EnemyInfo& info, const BlockBody& body, std::size_t n, const std::string& text)
    {
        int32_t value = 0;
        if (!ReadIntWord(text, value) && body.present[n])
            ReportNotNumber(info, n, text);
        return value;
    }

    static float FloatOf(const EnemyInfo& info, const BlockBody& body, std::size_t n, const std::string& text)
    {
        float value = 0.0f;
        if (!ReadFloatWord(text, value) && body.present[n])
            ReportNotNumber(info, n, text);
        return value;
    }

    static void ReportNotNumber(const EnemyInfo& info, std::size_t n, const std::string& text)
    {
        Log("Enemy \"" + info.name + "\": line " + std::to_string(n) + " \"" + RemoveCR(text) +
            "\" is not a number; read as 0\n");
    }

    std::istream& in_;
    LineSource source_;
    std::vector<EnemyInfo*>& enemies_;
    std::size_t gap_ = 0; // entries the list should hold before the next definition
};

} // namespace

void ReadEnemyInfos(std::vector<EnemyInfo*>& enemies)
{
    Log("[Loading enemies]\n");
    DataText file(DataFolder + "Enemies.dat");
    if (!file.IsOpen())
        return;
    EnemyFileReader(file.Stream(), file.Source(), enemies).ReadAll();

    bool allIdsZero = true;
    for (EnemyInfo* info : enemies) {
        LoadStates(info);
        BindEnemyStateHandlers(*info);
        allIdsZero = allIdsZero && info->id == 0;
    }
    // Blocks without numbers are numbered by position.
    if (allIdsZero) {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->id = static_cast<int32_t>(i);
    }
}

void LoadEnemyInfos()
{
    if (gGameResources)
        ReadEnemyInfos(gGameResources->enemies);
}
