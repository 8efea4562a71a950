/*
 * Saves the settings' database through one shared background writer. A flag gathers changes until
 * the next write, and each write's result is collected and reported before another starts.
 */
#include "core/vars/save_database.h"

#include <string>

#include "core/io/background_replace.h"
#include "core/settings/database_file.h"
#include "core/settings/settings.h"
#include "core/text/log.h"

namespace {
bool lastWriteFailed = false;
bool changedSinceWrite = false;

// Logged on the main thread, as every log line is.
void ReportWrite(const std::string& path, bool written)
{
    if (!written && !lastWriteFailed)
        Log("Failed to write \"" + EscapedForLog(path) + "\"\n");
    lastWriteFailed = !written;
}

BackgroundReplace& Writer()
{
    static BackgroundReplace writer;
    return writer;
}

void ReportFinishedWrite()
{
    if (const std::optional<bool> written = Writer().Wait())
        ReportWrite(kDatabasePath, *written);
}
}  // namespace

void NoteDatabaseChanged()
{
    changedSinceWrite = true;
}

void WriteChangedDatabase()
{
    ReportFinishedWrite();
    // Without settings the flag stays set, so the change is written once they exist.
    if (!changedSinceWrite || !gSettings)
        return;
    changedSinceWrite = false;
    Writer().Start(kDatabasePath, FormatDatabase(gSettings->database));
}

void FlushDatabase()
{
    WriteChangedDatabase();
    // The wait inside WriteChangedDatabase covers only the earlier write; this one covers the
    // write it just started.
    ReportFinishedWrite();
}
