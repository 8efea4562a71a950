/*
 * Builds a shader from a fragment source, with or without a vertex source, read from disk or from
 * the pack as UsePack says. Pack sources are first read whole into strings, where an empty string
 * means there is nothing to compile.
 */
#include "media/assets/load_shader_stub.h"

#include "core/pack/data_pack.h"
#include "media/shader/shader.h"

namespace
{
std::string PackText(const std::string& path)
{
    PackBuffer buffer;
    gDataPack.ReadFile(buffer, path);
    return buffer.HasData() ? std::string(buffer.data.get(), static_cast<size_t>(buffer.size)) : std::string();
}
} // namespace

bool LoadShader(Shader& shader, bool fragmentOnly, const std::string& basePath)
{
    if (!UsePack)
        return fragmentOnly ? shader.loadFromFile(basePath + ".frag", sf::Shader::Fragment)
                            : shader.loadFromFile(basePath + ".vert", basePath + ".frag");
    const std::string fragment = PackText(basePath + ".frag");
    if (fragment.empty())
        return false;
    if (fragmentOnly)
        return shader.loadFromMemory(fragment, sf::Shader::Fragment);
    // The vertex source is fetched only for a two-stage shader, and both texts must be present
    // before the shader is touched.
    const std::string vertex = PackText(basePath + ".vert");
    return !vertex.empty() && shader.loadFromMemory(vertex, fragment);
}
