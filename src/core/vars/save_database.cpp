#include "core/vars/save_database.h"

#include "core/io/replace_file.h"
#include "core/settings/database_file.h"
#include "core/settings/settings.h"
#include "core/text/log.h"

namespace {
bool lastWriteFailed = false;
}  // namespace

void SaveDatabase(const std::string& path)
{
    if (!gSettings)
        return;
    const bool written = ReplaceFile(path, FormatDatabase(gSettings->database));
    if (!written && !lastWriteFailed)
        Log("Failed to write \"" + EscapedForLog(path) + "\"\n");
    lastWriteFailed = !written;
}

void SaveDatabase()
{
    SaveDatabase(kDatabasePath);
}
