/*
 * Measures and rasterises text through SDL_ttf. Fonts of one file share a face, so the face's
 * current size is shared state: LineHeight, Width and Render all fetch it through Sized, which
 * first sets it to this font's size. The opened file closes when the last holder of its face lets
 * go.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Font::Face> Font::Face::Open(const std::string& path) {
    constexpr int kFirstSize = 16;
    TTF_Font* font = TTF_OpenFont(path.c_str(), kFirstSize);
    if (!font) {
        Log::Error("font '{}' cannot be opened: {}", path, TTF_GetError());
        return nullptr;
    }
    // make_shared cannot reach the private constructor. The recorded size must match the one just
    // opened, because Sized compares against it.
    return std::shared_ptr<Face>(new Face(font, kFirstSize));
}

Font::Face::~Face() {
    TTF_CloseFont(font_);
}

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    std::shared_ptr<Face> face = Face::Open(path);
    return face ? At(std::move(face), pixelSize) : nullptr;
}

std::unique_ptr<Font> Font::At(std::shared_ptr<Face> face, int pixelSize) {
    if (!face) return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(face), pixelSize));
}

Font::~Font() = default;

// Fonts of 16 and 24 px used in turn reset the face on each switch; repeated use of one size costs
// only a comparison. After a failure size_ keeps its old value, so the next call tries again.
_TTF_Font* Font::Sized() const {
    if (face_->size_ != pixelSize_) {
        if (TTF_SetFontSize(face_->font_, pixelSize_) == 0) {
            face_->size_ = pixelSize_;
        } else {
            Log::Error("font size {} px cannot be set: {}", pixelSize_, TTF_GetError());
        }
    }
    return face_->font_;
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(Sized());
}

float Font::Width(std::string_view utf8) const {
    if (utf8.empty()) return 0.0f;
    std::string text(utf8);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Sized(), text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

std::shared_ptr<Image> Font::Render(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    std::string text(utf8);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(Sized(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>(rgba->w, rgba->h, glm::u8vec4(0));
    std::vector<std::uint8_t>& pixels = image->MutablePixels();
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row: a surface's pitch may exceed width * 4 through padding, while the
    // destination rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
