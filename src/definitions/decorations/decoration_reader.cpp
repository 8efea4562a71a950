#include "definitions/decorations/decoration_reader.h"

#include <memory>
#include <string>
#include <utility>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "definitions/common/block_lines.h"
#include "definitions/common/block_numbers.h"
#include "definitions/common/header_id.h"
#include "definitions/common/numbered_by_position.h"
#include "definitions/decorations/decoration_handlers.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"

namespace {

constexpr std::size_t kBlockLines = 8;
// Lines 2 to 6 must be there for a block to count; the file may end within lines 7 and 8.
constexpr std::size_t kLastRequiredLine = 6;
constexpr std::size_t kSpriteSlots = 4;

class DecorationFileReader {
public:
    DecorationFileReader(std::istream& in, LineSource source, DefinitionList<DecorationInfo>& list)
        : lines_(in, source), list_(list)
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
    // Reads the block after its header; false when the file ended inside lines 2 to 6.
    bool ReadBlock(const std::string& header)
    {
        auto info = std::make_unique<DecorationInfo>();
        const Tokens words = Tokenize(header, ' ');
        info->id = static_cast<int32_t>(gap_);
        Log("Loading decoration \"" + words[0] + "\"...\n");
        info->name = TrimEnd(words[0], "\r\n");
        int64_t id = 0;
        const HeaderId kind = ReadHeaderId(words, "Decoration", info->name, id);
        if (kind == HeaderId::Numbered)
            info->id = static_cast<int32_t>(id);

        BlockBody body(kBlockLines);
        const BlockNumbers numbers("Decoration", info->name, body);
        if (!lines_.ReadBody(body, kLastRequiredLine)) {
            numbers.Report("the file ends inside its block; not loaded");
            return false;
        }
        if (kind == HeaderId::Refused)
            return true;
        FillFromBody(*info, body, numbers);
        info->spriteTextures.resize(kSpriteSlots);
        // Maps and saves index by id: a missing id is filled by this definition, without a log line.
        const std::size_t gapPositions =
            static_cast<int64_t>(gap_) < info->id ? static_cast<std::size_t>(info->id) - gap_ : 0;
        list_.Add(std::move(info), gapPositions + 1);
        gap_ = list_.size();
        Log("Done!\n");
        return true;
    }

    static void FillFromBody(DecorationInfo& info, const BlockBody& body, const BlockNumbers& numbers)
    {
        info.health = numbers.Int(2);
        info.shootable = numbers.Flag(3);
        info.rayBlocking = numbers.Flag(4);
        info.scale = numbers.Float(5);
        info.dropType = numbers.Int(6);
        info.dropIndex = numbers.Int(7);
        if (!body.present[8]) {
            numbers.Report("the file ends before line 8; missing lines read as empty");
            info.radius = 0.0f;
            return;
        }

        const LineWords words(body.lines[8]);
        info.radius = static_cast<float>(numbers.Int(8, words[0]));
        if (words.Given(1))
            info.lit = numbers.Int(8, words[1]) != 0;
        if (words.Given(2))
            info.snapMode = static_cast<uint16_t>(numbers.Int(8, words[2]) & 0xFFFF);
        if (words.Given(3))
            info.alwaysDrawn = numbers.Int(8, words[3]) != 0;
        if (words.Given(4))
            info.removeAtDeath = numbers.Int(8, words[4]) != 0;
        if (words.Given(5))
            info.collisionMode = numbers.Int(8, words[5]);
    }

    BlockLines lines_;
    DefinitionList<DecorationInfo>& list_;
    std::size_t gap_ = 0; // always the length of the list once a block is appended
};

} // namespace

void ReadDecorationInfos(DefinitionList<DecorationInfo>& decorations)
{
    Log("[Loading decorations]\n");
    DataText file(DataFolder + "Decorations.dat");
    if (!file.IsOpen())
        return;
    DecorationFileReader(file.Stream(), file.Source(), decorations).ReadAll();

    for (DecorationInfo* info : decorations) {
        LoadStates(info);
        BindDecorationStateHandlers(*info);
    }
    NumberByPositionWhenUnnumbered(decorations);
}
