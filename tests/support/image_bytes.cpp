/*
 * Encodes a picture by saving it to a temporary file, reading that back and deleting it.
 */
#include "support/image_bytes.h"

#include "support/files.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

std::string EncodedImageBytes(const sf::Image& image, const std::string& extension)
{
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the atomic counter separates calls, threads included,
    // as in "storey_image_4711_0.png".
    const auto file = std::filesystem::temp_directory_path()
                      / ("storey_image_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + extension);
    // A failed save gives an empty string.
    if (!image.saveToFile(file.string()))
        return {};
    std::string bytes = ReadFileBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

std::string PngBytes(unsigned width, unsigned height, sf::Color colour)
{
    sf::Image image;
    image.create(width, height, colour);
    return EncodedImageBytes(image);
}
