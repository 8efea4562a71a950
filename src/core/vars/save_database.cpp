#include "core/vars/save_database.h"

#include "core/settings/database_file.h"
#include "core/settings/settings.h"

#include <fstream>

void SaveDatabase(const std::string& path)
{
    if (!gSettings)
        return;
    std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (file)
        file << FormatDatabase(gSettings->database);
}

void SaveDatabase()
{
    SaveDatabase(kDatabasePath);
}
