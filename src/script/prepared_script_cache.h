#pragma once
// The slot of a script record that holds its prepared lines (script/prepared_line.h). The lines
// are derived data: a copy of the record starts without them and prepares its own at its first
// run; a move takes them along with the lines they were made from.
#include <memory>

struct PreparedScript;

class PreparedScriptCache {
public:
    PreparedScriptCache();
    PreparedScriptCache(const PreparedScriptCache& other);
    PreparedScriptCache(PreparedScriptCache&& other) noexcept;
    PreparedScriptCache& operator=(const PreparedScriptCache& other);
    PreparedScriptCache& operator=(PreparedScriptCache&& other) noexcept;
    ~PreparedScriptCache();

    std::unique_ptr<PreparedScript> script;
};
