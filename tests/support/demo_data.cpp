#include "support/demo_data.h"

#include "core/pack/data_pack.h"
#include "platform/gl/gl_scope.h"

DemoData::DemoData() : savedSettings_(gSettings), savedFolder_(DataFolder), savedUsePack_(UsePack)
{
    gSettings = &settings_;
    DataFolder = std::string(STOREY_DEMO_DATA_DIR) + "/";
    UsePack = false;
}

DemoData::~DemoData()
{
    DataFolder = savedFolder_;
    UsePack = savedUsePack_;
    gSettings = savedSettings_;
}

DemoData& DemoForWholeRun()
{
    struct Run {
        DemoData data;
        GlScope gl;
    };
    static Run* run = new Run();
    return run->data;
}
