#include <SFML/Graphics/Font.hpp>

#include "core/pack/data_pack.h"
#include "media/assets/loaders.h"

bool LoadFont(sf::Font& font, PackBuffer& bytes, const std::string& rawPath)
{
    const std::string path = CleanAssetPath(rawPath);
    if (!UsePack)
        return font.loadFromFile(path);
    gDataPack.ReadFile(bytes, path);
    if (!bytes.HasData())
        return false;
    return font.loadFromMemory(bytes.data.get(), static_cast<std::size_t>(bytes.size));
}
