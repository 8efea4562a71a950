/*
 * Filters bytes out of text, either anywhere in it or only at its ends. RemoveChar and
 * StripGarbage share CopyWithout and differ in their test; the other functions search or edit
 * directly.
 */
#include "core/text/char_filters.h"

#include <algorithm>

namespace {

// Keeps the bytes for which drop returns false, in order; reserving the full input length avoids
// regrowing the result.
template <typename Drop>
std::string CopyWithout(std::string_view text, Drop drop)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (!drop(c))
            result.push_back(c);
    return result;
}

}  // namespace

std::string RemoveChar(std::string_view text, char c)
{
    return CopyWithout(text, [c](char x) { return x == c; });
}

std::string StripGarbage(std::string_view text)
{
    return CopyWithout(text, [](char x) {
        // Where char is signed, 0xFD would read as -3 and never equal the constant, hence the
        // unsigned cast.
        const auto b = static_cast<unsigned char>(x);
        return b == 0xFD || b == 0xAB || b == 0xEE || b == 0xFE || b == '\r';
    });
}

std::string Trim(std::string_view text)
{
    constexpr std::string_view kBlank = "\r\t ";
    const std::size_t first = text.find_first_not_of(kBlank);
    // An empty or wholly blank text has no first kept byte, and npos must not reach the length
    // arithmetic below.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlank);
    // For "\t ab \r" first is 2 and last is 3, so the length is 2 and "ab" remains.
    return std::string(text.substr(first, last - first + 1));
}

std::string TrimEnd(std::string_view text, std::string_view bytes)
{
    const std::size_t last = text.find_last_not_of(bytes);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string RemoveCR(std::string_view text)
{
    return RemoveChar(text, '\r');
}

void RemoveCRInPlace(std::string& text)
{
    // Filtering in place needs no second text at any length.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.ends_with(suffix);
}
