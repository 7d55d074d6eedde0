/*
 * Converts between Image and files through stb, passing four-channel pixels both ways and logging
 * each failure before returning it.
 */
#include "engine/render/ImageFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool ImageFile::SavePng(const Image& image, const std::string& path) {
    if (image.Width() <= 0 || image.Height() <= 0) {
        Log::Error("image file {}: nothing to write (empty image)", path);
        return false;
    }
    // The last argument is the bytes from one row to the next; rows have no padding, so it is
    // width * 4.
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, image.Pixels().data(),
                        image.Width() * 4)) {
        Log::Error("image file {}: cannot be written", path);
        return false;
    }
    return true;
}

std::optional<Image> ImageFile::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files, so the copy below can count four
    // bytes a pixel whatever channels reports.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Warn("image file {}: cannot be read: {}", path, stbi_failure_reason());
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.MutablePixels().data(), data, static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
