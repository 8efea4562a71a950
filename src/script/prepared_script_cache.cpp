/*
 * Defines the slot's special members where PreparedScript is a complete type, which unique_ptr
 * needs to delete one.
 */
#include "script/prepared_script_cache.h"

#include "script/prepared_line.h"

PreparedScriptCache::PreparedScriptCache() = default;

PreparedScriptCache::PreparedScriptCache(const PreparedScriptCache&) {}

PreparedScriptCache::PreparedScriptCache(PreparedScriptCache&& other) noexcept = default;

PreparedScriptCache& PreparedScriptCache::operator=(const PreparedScriptCache& other)
{
    // Lines made from the overwritten text are dropped; self-assignment leaves the text as it was,
    // so they stay.
    if (this != &other)
        script.reset();
    return *this;
}

PreparedScriptCache& PreparedScriptCache::operator=(PreparedScriptCache&& other) noexcept = default;

PreparedScriptCache::~PreparedScriptCache() = default;
