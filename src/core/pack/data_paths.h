#pragma once
// Where a name that content gives for a file lands inside the folder it is relative to.
#include <optional>
#include <string>
#include <string_view>

// What separates folders in a name: on disk only "/" ("\" is an ordinary byte of a file name);
// the pack takes "\" as "/".
enum class NameSeparators { Slash, SlashOrBackslash };

// The name with "." and empty parts dropped and each ".." taking back the part before it, parts
// joined by "/". Nothing when the name cannot stay inside its folder: it is empty or resolves to
// the folder itself, starts at a root ("/"), holds a zero byte, or a ".." climbs above the start.
std::optional<std::string> NormalInsideName(std::string_view name, NameSeparators separators);
