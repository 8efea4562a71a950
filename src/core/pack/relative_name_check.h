#pragma once
// Whether a name the game forms from content may be written under a folder: a writer refuses any
// climb outright, even one that would come back inside, so that no name can reach another folder.
#include <string_view>

// True for a non-empty name that does not start at a root ("/"), holds no zero byte and has no
// ".." part between its "/" separators. Empty parts and "." parts are harmless and allowed.
bool RelativeNameStaysInside(std::string_view name);
