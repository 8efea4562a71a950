#pragma once
// Points the readers at the demo's data folder on disk, with default settings as gSettings, from a
// fresh working folder; DataFolder, UsePack and gSettings come back when it goes.
#include <string>

#include "core/settings/settings.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

class DemoData {
public:
    DemoData();
    ~DemoData();
    DemoData(const DemoData&) = delete;
    DemoData& operator=(const DemoData&) = delete;

    Settings& settings() { return settings_; }

private:
    ScopedWorkDir dir_;
    Settings settings_{"Config.ini"};
    Settings* savedSettings_;
    ScopedDataFolder demoFolder_{std::string(STOREY_DEMO_DATA_DIR) + "/"};
};

// One demo folder with a GL context current for a whole benchmark run; never freed.
DemoData& DemoForWholeRun();
