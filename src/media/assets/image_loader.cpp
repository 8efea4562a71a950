#include <SFML/Graphics/Image.hpp>

#include "core/pack/data_pack.h"
#include "core/text/text.h"
#include "media/assets/loaders.h"

std::string CleanAssetPath(const std::string& path)
{
    return RemoveChar(StripGarbage(path), '\r');
}

std::unique_ptr<sf::Image> LoadImage(const std::string& rawPath, bool ownStream)
{
    const std::string path = CleanAssetPath(rawPath);
    auto image = std::make_unique<sf::Image>();
    if (UsePack) {
        PackBuffer bytes{};
        if (ownStream)
            gDataPack.ReadFileOwnStream(bytes, path);
        else
            gDataPack.ReadFile(bytes, path);
        if (bytes.HasData())
            image->loadFromMemory(bytes.data.get(), static_cast<std::size_t>(bytes.size));
        bytes.Release();
    } else if (FileExists(path, false, ownStream, false)) {
        image->loadFromFile(path);
    }
    if (image->getSize().x == 0)
        return nullptr;
    return image;
}
