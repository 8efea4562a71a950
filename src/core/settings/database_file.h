#pragma once
// "Saves/db.txt": the persistent "db." script variables. Line 1 is the entry count, then one
// line per entry: the full name, one space, the value, each quoted as saved games quote texts
// (core/text/saved_text.h), so that any byte string but NUL comes back.
#include <istream>
#include <string>
#include <unordered_map>

#include "core/vars/stamped_table.h"

inline constexpr const char* kDatabasePath = "Saves/db.txt";

using Database = VariableTable;

// Reads entries from a db.txt stream into database (later lines replace earlier ones).
// Damage (no count, a line without a value, fewer lines than counted) is logged.
void ReadDatabase(std::istream& in, Database& database);

// The whole file text for database: the count, then "name value\n" per entry.
std::string FormatDatabase(const Database& database);
