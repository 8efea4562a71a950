/*
 * Reads the id from word 2 of a header and tells a missing, a usable and a refused one apart; id
 * is left untouched for None.
 */
#include "definitions/common/header_id.h"

#include <cstdint>

#include "core/text/char_filters.h"
#include "core/text/log.h"
#include "definitions/common/number_words.h"

HeaderId ReadHeaderId(const Tokens& words, std::string_view kind, const std::string& name, int64_t& id)
{
    if (words.Count() < 2 || words[1].empty())
        return HeaderId::None;
    const std::string prefix = std::string(kind) + " \"" + EscapedForLog(name) + "\": ";
    int32_t number = 0;
    if (!ReadIntWord(words[1], number)) {
        Log(prefix + "\"" + EscapedForLog(RemoveCR(words[1])) + "\" is no id; read as unnumbered\n");
        return HeaderId::None;
    }
    // Subtracting in 64 bits keeps the lowest int32_t from overflowing. Word "1" gives id 0, and
    // "65536" gives 65535, the highest accepted.
    id = static_cast<int64_t>(number) - 1;
    if (id < INT32_MIN)
        id = INT32_MIN;
    if (id > kMaxDefinitionId) {
        Log(prefix + "id " + std::to_string(id) + " is above " + std::to_string(kMaxDefinitionId)
            + "; block skipped\n");
        return HeaderId::Refused;
    }
    return HeaderId::Numbered;
}
