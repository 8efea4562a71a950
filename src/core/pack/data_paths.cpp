/*
 * Resolves a name purely as text, without asking the file system: the name is cut into parts, and
 * each ".." pops the last one kept.
 */
#include "core/pack/data_paths.h"

#include <vector>

namespace {

bool IsSeparator(char c, NameSeparators separators)
{
    return c == '/' || (c == '\\' && separators == NameSeparators::SlashOrBackslash);
}

}  // namespace

std::optional<std::string> NormalInsideName(std::string_view name, NameSeparators separators)
{
    if (name.empty() || IsSeparator(name.front(), separators) || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With <= a trailing separator yields one last empty part, which is dropped: "a/" becomes "a".
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end], separators))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            // "a/../../b" is refused here: the first ".." removes "a", the second finds nothing
            // left.
            if (parts.empty())
                return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    std::string joined(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i)
        joined.append("/").append(parts[i]);
    return joined;
}
