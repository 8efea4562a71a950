/*
 * Turns a generated tone into a byte string, and swaps the fixture's own settings in for the
 * global ones until the fixture is destroyed.
 */
#include "support/asset_test_support.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

#include "core/pack/data_pack.h"
#include "support/test_sounds.h"

std::string WavBytes()
{
    const std::vector<std::uint8_t> bytes = TestSoundBytes(TestSoundFormat::Wav, TestTone{});
    return std::string(bytes.begin(), bytes.end());
}

AssetTestBase::AssetTestBase() : previousSettings(gSettings)
{
    gSettings = &settings;
}

AssetTestBase::~AssetTestBase()
{
    gSettings = previousSettings;
}

void AssetTestBase::Install(GameData& data)
{
    data.Install();
    // Comes after Install so that this path is the one left in force.
    if (data.Source() == DataSource::Disk)
        DataFolder = (dir.Path() / "Data").string() + "/";
}
