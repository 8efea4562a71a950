/*
 * Gives LoadDataFile two ways to fill the caller's texture, from bytes in memory or from a file on
 * disk, and passes its result back as success or failure.
 */
#include "definitions/common/sprite_texture.h"

#include "core/pack/data_files.h"

bool LoadSpriteTexture(Texture& sprite, const std::string& path)
{
    return LoadDataFile(path,
                        {.fromBytes =
                             [&](PackBuffer& bytes) {
                                 return sprite.loadFromMemory(bytes.data.get(), static_cast<std::size_t>(bytes.size));
                             },
                         .fromDiskFile = [&](const std::string& diskPath) { return sprite.loadFromFile(diskPath); }},
                        {.diskCheck = DiskCheck::FileExistsFirst});
}
