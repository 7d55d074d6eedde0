#pragma once
// ImageFile: reads and writes images as files (PNG out; PNG, JPEG, TGA, BMP in), through
// stb. Screenshots are written with it; tests read them back.
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class ImageFile {
public:
    // False (and an error naming the file) when it cannot be written.
    static bool SavePng(const Image& image, const std::string& path);
    // Empty (and a warning naming the file) when it is missing or not an image.
    static std::optional<Image> Load(const std::string& path);
};

}  // namespace engine
