#include "definitions/decorations/decoration_reader.h"

#include <array>
#include <memory>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "definitions/common/number_words.h"
#include "definitions/decorations/decoration_handlers.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"
#include "media/assets/game_resources.h"

namespace {

constexpr std::size_t kBlockLines = 8;
// Lines 2 to 6 must be there for a block to count; the file may end within lines 7 and 8.
constexpr std::size_t kLastRequiredLine = 6;
constexpr std::size_t kSpriteSlots = 4;

std::string WithoutCR(std::string text)
{
    std::erase(text, '\r');
    return text;
}

struct BlockBody {
    std::array<std::string, kBlockLines + 1> lines; // indexed by line number
    std::array<bool, kBlockLines + 1> present{};
};

class DecorationFileReader {
public:
    DecorationFileReader(std::istream& in, LineSource source, std::vector<DecorationInfo*>& list)
        : in_(in), source_(source), list_(list)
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

    // Reads the block after its header; false when the file ended inside lines 2 to 6.
    bool ReadBlock(const std::string& header)
    {
        auto info = std::make_unique<DecorationInfo>();
        const Tokens words = Tokenize(header, ' ');
        info->id = static_cast<int32_t>(gap_);
        Log("Loading decoration \"" + words[0] + "\"...\n");
        info->name = WithoutCR(words[0]);
        int64_t id = 0;
        const bool numbered = ReadId(words, info->name, id);
        const bool refused = numbered && id > kMaxEnemyId;
        if (refused)
            Log("Decoration \"" + info->name + "\": id " + std::to_string(id) + " is above " +
                std::to_string(kMaxEnemyId) + "; block skipped\n");
        else if (numbered)
            info->id = static_cast<int32_t>(id);

        BlockBody body;
        if (!ReadBody(body)) {
            Log("Decoration \"" + info->name + "\": the file ends inside its block; not loaded\n");
            return false;
        }
        if (refused)
            return true;
        FillFromBody(*info, body);
        info->spriteTextures.resize(kSpriteSlots);
        // Maps and saves index by id: a missing id is filled by this definition, without a log line.
        for (; static_cast<int64_t>(gap_) < info->id; ++gap_)
            list_.push_back(info.get());
        list_.push_back(info.release());
        gap_ = list_.size();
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
            Log("Decoration \"" + name + "\": \"" + WithoutCR(words[1]) + "\" is no id; read as unnumbered\n");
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

    static void FillFromBody(DecorationInfo& info, const BlockBody& body)
    {
        const auto number = [&](std::size_t n) { return IntOf(info, body, n, body.lines[n]); };
        info.health = number(2);
        info.shootable = number(3) != 0;
        info.rayBlocking = number(4) != 0;
        info.scale = FloatOf(info, body, 5, body.lines[5]);
        info.dropType = number(6);
        info.dropIndex = number(7);
        if (!body.present[8]) {
            Log("Decoration \"" + info.name + "\": the file ends before line 8; missing lines read as empty\n");
            info.radius = 0.0f;
            return;
        }

        // Line 8: word 1 is required, each later word optional (empty counts as absent).
        const Tokens words = Tokenize(body.lines[8], ' ');
        const auto given = [&](int word) { return words.Count() > word && !words[word].empty(); };
        info.radius = static_cast<float>(IntOf(info, body, 8, words[0]));
        if (given(1))
            info.lit = IntOf(info, body, 8, words[1]) != 0;
        if (given(2))
            info.snapMode = static_cast<uint16_t>(IntOf(info, body, 8, words[2]) & 0xFFFF);
        if (given(3))
            info.alwaysDrawn = IntOf(info, body, 8, words[3]) != 0;
        if (given(4))
            info.removeAtDeath = IntOf(info, body, 8, words[4]) != 0;
        if (given(5))
            info.collisionMode = IntOf(info, body, 8, words[5]);
    }

    static int32_t IntOf(const DecorationInfo& info, const BlockBody& body, std::size_t n, const std::string& text)
    {
        int32_t value = 0;
        if (!ReadIntWord(text, value) && body.present[n])
            ReportNotNumber(info, n, text);
        return value;
    }

    static float FloatOf(const DecorationInfo& info, const BlockBody& body, std::size_t n, const std::string& text)
    {
        float value = 0.0f;
        if (!ReadFloatWord(text, value) && body.present[n])
            ReportNotNumber(info, n, text);
        return value;
    }

    static void ReportNotNumber(const DecorationInfo& info, std::size_t n, const std::string& text)
    {
        Log("Decoration \"" + info.name + "\": line " + std::to_string(n) + " \"" + WithoutCR(text) +
            "\" is not a number; read as 0\n");
    }

    std::istream& in_;
    LineSource source_;
    std::vector<DecorationInfo*>& list_;
    std::size_t gap_ = 0; // always the length of the list once a block is appended
};

} // namespace

void ReadDecorationInfos(std::vector<DecorationInfo*>& decorations)
{
    Log("[Loading decorations]\n");
    DataText file(DataFolder + "Decorations.dat");
    if (!file.IsOpen())
        return;
    DecorationFileReader(file.Stream(), file.Source(), decorations).ReadAll();

    bool allIdsZero = true;
    for (DecorationInfo* info : decorations) {
        LoadStates(info);
        BindDecorationStateHandlers(*info);
        allIdsZero = allIdsZero && info->id == 0;
    }
    // Blocks without numbers are numbered by position.
    if (allIdsZero) {
        for (std::size_t i = 0; i < decorations.size(); ++i)
            decorations[i]->id = static_cast<int32_t>(i);
    }
}

void LoadDecorationInfos()
{
    if (gGameResources)
        ReadDecorationInfos(gGameResources->decorations);
}
