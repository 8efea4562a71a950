#include "definitions/common/sprite_texture.h"

#include "core/pack/data_pack.h"
#include "core/text/file_exists.h"

bool LoadSpriteTexture(Texture& sprite, const std::string& path)
{
    if (!UsePack)
        return FileExists(path) && sprite.loadFromFile(path);
    PackBuffer bytes{};
    gDataPack.ReadFile(bytes, path);
    const bool loaded = bytes.HasData() && sprite.loadFromMemory(bytes.data.get(), static_cast<std::size_t>(bytes.size));
    bytes.Release();
    return loaded;
}
