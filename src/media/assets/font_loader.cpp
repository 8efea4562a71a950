/*
 * Loads a font through LoadDataFile, which gets one callback for bytes in memory and one for a
 * file on disk.
 */
#include <SFML/Graphics/Font.hpp>

#include "media/assets/loaders.h"

bool LoadFont(sf::Font& font, PackBuffer& bytes, const std::string& rawPath)
{
    return LoadDataFile(CleanAssetPath(rawPath), bytes,
                        {.fromBytes =
                             [&](PackBuffer& kept) {
                                 // SFML keeps reading these bytes after the call, which is why the
                                 // buffer comes from the caller and is not a local.
                                 return font.loadFromMemory(kept.data.get(), static_cast<std::size_t>(kept.size));
                             },
                         .fromDiskFile = [&](const std::string& diskPath) { return font.loadFromFile(diskPath); }});
}
