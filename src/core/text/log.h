#pragma once
// The diagnostic log "Startup.log" in the working folder.
#include <string_view>

inline constexpr const char* kLogFileName = "Startup.log";

// Appends the message exactly as given (callers end it with "\n"). The file is opened, written
// and closed on every call, so other writers may hold it too. A log that cannot be opened
// loses the message silently.
void Log(std::string_view message);

// Empties the log; start-up does this before its first message.
void ClearLog();
