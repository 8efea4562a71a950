#pragma once
// Rewrites a file so that a failure never costs the old contents: the bytes go to a temporary file
// beside the target, reach the disk, and only then take the target's name in one rename.
#include <string>
#include <string_view>

// The temporary file beside `path` that ReplaceFile writes first.
std::string TemporaryPathFor(const std::string& path);

// True when `path` holds exactly `bytes`. On any failure (the temporary cannot be made, written,
// flushed or renamed) false: the target is left as it was and a temporary this call made is
// removed. Folders are never made; a temporary name taken by something that is not a plain file
// (a folder, a link) is a failure.
bool ReplaceFile(const std::string& path, std::string_view bytes);
