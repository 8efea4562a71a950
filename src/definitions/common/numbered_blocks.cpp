#include "definitions/common/numbered_blocks.h"

#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/tokenize.h"
#include "definitions/common/header_id.h"
#include "definitions/records/entity_info.h"

bool IsNumberedHeader(const std::string& cleaned)
{
    return !IsNoneValue(cleaned);
}

BlockStart NumberedHeaders::Start(EntityInfo& info, const std::string& header)
{
    const Tokens words = Tokenize(header, ' ');
    if (rules_.unnumberedTakesNextPosition)
        info.id = static_cast<int32_t>(gap_);
    if (rules_.announcesFirst)
        Announce(words[0]);
    info.name = TrimEnd(words[0], rules_.nameEndCut);

    int64_t id = 0;
    const HeaderId kind = ReadHeaderId(words, kind_, info.name, id);
    if (kind == HeaderId::Refused)
        return BlockStart::Drop;
    if (kind == HeaderId::Numbered) {
        info.id = static_cast<int32_t>(id);
        if (rules_.logsGaps) {
            for (auto missing = static_cast<int64_t>(gap_); missing < id; ++missing)
                Log("Filling " + std::string(rules_.noun) + " id gap: " + std::to_string(missing) + "...\n");
        }
    }
    if (!rules_.announcesFirst)
        Announce(info.name);
    return BlockStart::Read;
}

std::size_t NumberedHeaders::GapBefore(const EntityInfo& info) const
{
    const auto filled = static_cast<int64_t>(gap_);
    return info.id > filled ? static_cast<std::size_t>(info.id - filled) : 0;
}

void NumberedHeaders::Placed(std::size_t listSize)
{
    gap_ = listSize;
    Log("Done!\n");
}

void NumberedHeaders::Announce(const std::string& name) const
{
    Log("Loading " + std::string(rules_.noun) + " \"" + name + "\"...\n");
}
