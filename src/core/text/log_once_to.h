#pragma once
// LogOnce for a message in another library's words.
#include <ostream>
#include <string_view>

// LogOnce's record, with the line written to `to` instead of the log: the window library's error
// stream, which start-up sends into the log with the library's own lines. True when it wrote it.
bool LogOnceTo(std::string_view line, std::ostream& to);
