/*
 * Cleans asset paths and decodes images from packed bytes or a disk file. LoadImage cleans its
 * path itself, so callers may pass it raw.
 */
#include <SFML/Graphics/Image.hpp>

#include "core/text/text.h"
#include "media/assets/loaders.h"

std::string CleanAssetPath(const std::string& path)
{
    return RemoveChar(StripGarbage(path), '\r');
}

std::unique_ptr<sf::Image> LoadImage(const std::string& rawPath, ReadThread thread)
{
    const std::string path = CleanAssetPath(rawPath);
    auto image = std::make_unique<sf::Image>();
    LoadDataFile(path,
                 {.fromBytes =
                      [&](PackBuffer& bytes) {
                          return image->loadFromMemory(bytes.data.get(), static_cast<std::size_t>(bytes.size));
                      },
                  .fromDiskFile = [&](const std::string& diskPath) { return image->loadFromFile(diskPath); }},
                 {.thread = thread, .diskCheck = DiskCheck::FileExistsFirst});
    // The result of LoadDataFile is not looked at: an image that was never filled has width 0,
    // which covers a missing file and a failed decode alike.
    if (image->getSize().x == 0)
        return nullptr;
    return image;
}
