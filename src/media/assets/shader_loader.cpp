#include <SFML/System/Err.hpp>

#include <fstream>
#include <string>

#include "core/text/log_once_to.h"
#include "media/assets/loaders.h"
#include "media/shader/shader.h"

namespace {

std::string Text(const PackBuffer& bytes)
{
    return std::string(bytes.data.get(), static_cast<std::size_t>(bytes.size));
}

// The window library's own line for a shader file it cannot open, on its error stream, but once in a
// run: the lighting shader is loaded at start-up, at every level and at every loaded game.
bool OpensOrNamed(const std::string& path, const char* stage)
{
    if (std::ifstream(path, std::ios::binary).is_open())
        return true;
    LogOnceTo(std::string("Failed to open ") + stage + " shader file \"" + path + "\"\n", sf::err());
    return false;
}

}  // namespace

// The shader files go to SFML by path when they are on disk, so its messages about a file that
// does not compile stay as they are.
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
                                                     return OpensOrNamed(fragmentPath, "fragment")
                                                            && shader.loadFromFile(fragmentPath, sf::Shader::Fragment);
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
             [&](const std::string& fragmentPath) {
                 const std::string vertexPath = base + ".vert";
                 return OpensOrNamed(vertexPath, "vertex") && OpensOrNamed(fragmentPath, "fragment")
                        && shader.loadFromFile(vertexPath, fragmentPath);
             }});
}
