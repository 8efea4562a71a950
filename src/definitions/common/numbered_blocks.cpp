/*
 * Names each numbered block, settles its id and works out how many list positions lie before it.
 * Start runs on the header, GapBefore once the body is read, and Placed after the list has grown.
 * They share gap_, which must hold the list's size before the next Start.
 */
#include "definitions/common/numbered_blocks.h"

#include <algorithm>

#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/tokenize.h"
#include "definitions/common/header_id.h"
#include "definitions/records/entity_info.h"

namespace {

// A gap's first positions get a line each, as a file with a few missing ids always showed; the
// rest of a long one (a block numbered 65535) shares one line.
constexpr int64_t kGapLinesPerGap = 16;

}  // namespace

bool IsNumberedHeader(const std::string& cleaned)
{
    return !IsNoneValue(cleaned);
}

BlockStart NumberedHeaders::Start(EntityInfo& info, const std::string& header)
{
    const Tokens words = Tokenize(header, ' ');
    // Set before word 2 is read: a numbered header overwrites it below, an unnumbered one keeps
    // it.
    if (rules_.unnumberedTakesNextPosition)
        info.id = static_cast<int32_t>(gap_);
    if (rules_.announcesFirst)
        Announce(words[0]);
    info.name = TrimEnd(words[0], rules_.nameEndCut);

    int64_t id = 0;
    const HeaderId kind = ReadHeaderId(words, kind_, info.name, id);
    // gap_ stays as it was, so a dropped block uses up no position.
    if (kind == HeaderId::Refused)
        return BlockStart::Drop;
    if (kind == HeaderId::Numbered) {
        info.id = static_cast<int32_t>(id);
        if (rules_.logsGaps)
            LogGap(static_cast<int64_t>(gap_), id);
    }
    if (!rules_.announcesFirst)
        Announce(info.name);
    return BlockStart::Read;
}

std::size_t NumberedHeaders::GapBefore(const EntityInfo& info) const
{
    const auto filled = static_cast<int64_t>(gap_);
    // Id 5 with 3 entries gives 2, for positions 3 and 4. An id already covered, or a negative
    // one, gives 0.
    return info.id > filled ? static_cast<std::size_t>(info.id - filled) : 0;
}

void NumberedHeaders::Placed(std::size_t listSize)
{
    gap_ = listSize;
    Log("Done!\n");
}

void NumberedHeaders::LogGap(int64_t firstMissing, int64_t id) const
{
    const std::string prefix = "Filling " + std::string(rules_.noun) + " id gap: ";
    // From 3 up to id 100, positions 3 to 18 get a line each and 19 to 99 share one.
    const int64_t shown = std::min(id, firstMissing + kGapLinesPerGap);
    for (int64_t missing = firstMissing; missing < shown; ++missing)
        Log(prefix + std::to_string(missing) + "...\n");
    if (shown < id)
        Log(prefix + std::to_string(shown) + " to " + std::to_string(id - 1) + "...\n");
}

void NumberedHeaders::Announce(const std::string& name) const
{
    Log("Loading " + std::string(rules_.noun) + " \"" + EscapedForLog(name) + "\"...\n");
}
