/*
 * Decodes script bytes into characters for the screen in one forward pass, taking one byte for
 * ASCII and two for anything else.
 */
#include "frontend/display_text.h"

#include <cstdint>

#include "core/text/cyrillic_table.h"

sf::String DecodeUtf8Text(const std::string& text)
{
    std::basic_string<sf::Uint32> out;
    out.reserve(text.size() < kDisplayTextLimit ? text.size() : kDisplayTextLimit);
    for (std::size_t i = 0; i < text.size() && out.size() < kDisplayTextLimit; ++i) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead >= 1 && lead <= 0x7F) {
            out.push_back(lead);
            continue;
        }
        // Steps onto the second byte, so a pair is used up whole even when it yields no character.
        if (++i == text.size())
            break;
        const auto second = static_cast<uint8_t>(text[i]);
        // Checked before the table, whose key leaves out the lead byte and could not tell these
        // letters apart.
        if (lead == 0xD1 && second == 0x91) {
            out.push_back(0x0451);
        } else if (lead == 0xD1 && second == 0x81) {
            out.push_back(0x0441);
        } else {
            // The table is keyed by the second byte read as a signed byte.
            const auto found = Utf8CyrillicTable.find(static_cast<int8_t>(second));
            if (found != Utf8CyrillicTable.end())
                out.push_back(found->second);
        }
    }
    return sf::String(out);
}
