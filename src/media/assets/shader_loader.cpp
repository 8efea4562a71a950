#include <string>

#include "media/assets/loaders.h"
#include "media/shader/shader.h"

namespace {

std::string Text(const PackBuffer& bytes)
{
    return std::string(bytes.data.get(), static_cast<std::size_t>(bytes.size));
}

}  // namespace

// The shader files go to SFML by path when they are on disk, so its messages about a missing
// or unreadable file stay as they are.
bool LoadShader(Shader& shader, bool fragmentOnly, const std::string& rawBasePath)
{
    const std::string base = CleanAssetPath(rawBasePath);
    if (fragmentOnly)
        return LoadDataFile(base + ".frag", {.fromBytes =
                                                 [&](PackBuffer& fragment) {
                                                     return shader.loadFromMemory(Text(fragment), sf::Shader::Fragment);
                                                 },
                                             .fromDiskFile =
                                                 [&](const std::string& fragmentPath) {
                                                     return shader.loadFromFile(fragmentPath, sf::Shader::Fragment);
                                                 }});
    return LoadDataFile(
        base + ".frag",
        {.fromBytes =
             [&](PackBuffer& fragment) {
                 // Where the fragment shader came from, the vertex shader comes from too.
                 std::vector<std::uint8_t> vertex;
                 return ReadDataFile(base + ".vert", vertex)
                        && shader.loadFromMemory(std::string(vertex.begin(), vertex.end()), Text(fragment));
             },
         .fromDiskFile =
             [&](const std::string& fragmentPath) { return shader.loadFromFile(base + ".vert", fragmentPath); }});
}
