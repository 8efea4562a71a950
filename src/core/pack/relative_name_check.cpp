/*
 * Checks a name part by part without resolving it.
 */
#include "core/pack/relative_name_check.h"

bool RelativeNameStaysInside(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        // Whole parts are compared: "a..b" and "..." pass, "a/../b" does not.
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}
