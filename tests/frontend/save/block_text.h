#pragma once
// Saved-game blocks as text in tests: written alone, and read alone with the refusal they give.
#include <string>

#include "frontend/save/save_lines.h"
#include "frontend/save/saved_presentation.h"
#include "frontend/save/saved_world_objects.h"

// The text with the first `from` in it replaced by `to`, for a damaged copy of a good save.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

inline std::string Formatted(const SavedWorldObjects& objects)
{
    std::string text;
    AppendWorldObjects(text, objects);
    return text;
}

inline std::string Formatted(const SavedPresentation& presentation)
{
    std::string text;
    AppendPresentation(text, presentation);
    return text;
}

// False, with error set to the refusal, when the text is refused.
template <typename Blocks>
bool Parse(const std::string& text, Blocks& blocks, std::string& error, bool (*parse)(SaveLines&, Blocks&))
{
    SaveLines lines(text);
    const bool ok = parse(lines, blocks);
    error = lines.Error();
    return ok;
}

inline bool Parse(const std::string& text, SavedWorldObjects& objects, std::string& error)
{
    return Parse(text, objects, error, ParseWorldObjects);
}

inline bool Parse(const std::string& text, SavedPresentation& presentation, std::string& error)
{
    return Parse(text, presentation, error, ParsePresentation);
}
