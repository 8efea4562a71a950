/*
 * Makes PNG and WAV bytes for the tests and points the global settings, and for disk data the data
 * folder, at the fixture's own.
 */
#include "asset_test_support.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>

#include "core/pack/data_pack.h"
#include "support/test_sounds.h"

std::string PngBytes(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    const std::string file = "picture-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    image.saveToFile(file);
    std::string bytes = ReadFileBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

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

// DataFolder ends in a slash because names are joined to it as plain strings; for a pack it is
// left as it was.
void AssetTestBase::Install(GameData& data)
{
    data.Install();
    if (data.Source() == DataSource::Disk)
        DataFolder = (dir.Path() / "Data").string() + "/";
}
