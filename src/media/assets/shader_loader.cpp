#include <string>

#include "core/pack/data_pack.h"
#include "media/assets/loaders.h"
#include "media/shader/shader.h"

namespace {

// Empty when the pack lacks the file or holds it empty. Every byte is kept.
std::string ReadPackText(const std::string& path)
{
    PackBuffer bytes{};
    gDataPack.ReadFile(bytes, path);
    std::string text;
    if (bytes.HasData())
        text.assign(bytes.data.get(), static_cast<std::size_t>(bytes.size));
    bytes.Release();
    return text;
}

} // namespace

bool LoadShader(Shader& shader, bool fragmentOnly, const std::string& rawBasePath)
{
    const std::string base = CleanAssetPath(rawBasePath);
    if (!UsePack) {
        if (fragmentOnly)
            return shader.loadFromFile(base + ".frag", sf::Shader::Fragment);
        return shader.loadFromFile(base + ".vert", base + ".frag");
    }
    const std::string fragment = ReadPackText(base + ".frag");
    if (fragment.empty())
        return false;
    if (fragmentOnly)
        return shader.loadFromMemory(fragment, sf::Shader::Fragment);
    const std::string vertex = ReadPackText(base + ".vert");
    if (vertex.empty())
        return false;
    return shader.loadFromMemory(vertex, fragment);
}
