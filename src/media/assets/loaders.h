#pragma once
#include <memory>
#include <string>

#include "core/pack/data_files.h"
#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"

namespace sf {
class Font;
class Image;
}  // namespace sf
class Model;
class Shader;

// Every loader takes a full data path (DataFolder + relative path) and reads it through the
// data-file interface (core/pack/data_files.h). Nothing is cached unless said.

// Drops the garbage bytes 0xFD, 0xAB, 0xEE, 0xFE and carriage returns from a path or name.
std::string CleanAssetPath(const std::string& path);

// Null when the file is missing or does not decode. A missing disk file is found out through
// FileExists, so the decoder never complains about it. ReadThread::Worker is safe on worker threads.
std::unique_ptr<sf::Image> LoadImage(const std::string& path, ReadThread thread);

struct TextureLoadOptions {
    bool noMipmaps = false;
    bool smoothing = false;
};

// A new texture at every call; repeated in both directions. "texcompression" compresses images
// whose sides are multiples of 4 and larger than 64. smoothing follows "textureinterpolation"
// and generates mipmaps unless noMipmaps; without it mipmaps only come with "forcemipmaps".
// Main thread only.
std::unique_ptr<Texture> LoadTexture(const std::string& path, TextureLoadOptions options = {});
// The texture LoadTexture makes of a decoded image, for images that are no content file (the
// lightmap cache in the working folder). Null for an empty image. Main thread only.
std::unique_ptr<Texture> TextureFromImage(const sf::Image& image, TextureLoadOptions options = {});

// Loads basePath + ".vert" and ".frag" (or ".frag" alone) into the caller's shader. False when
// nothing was loaded; from the pack a missing file leaves the shader untouched.
bool LoadShader(Shader& shader, bool fragmentOnly, const std::string& basePath);

// The buffer must live as long as the font: a font read from the pack keeps reading it.
bool LoadFont(sf::Font& font, PackBuffer& bytes, const std::string& path);

// Picks the model kind by extension (".fbx", ".gltf", ".glb", ".dae", ".obj" imported), then
// tries MD3 and MDL under DataFolder + "Models/" + name.
std::unique_ptr<Model> LoadModel(const std::string& name, const std::string& extension, float scale);
