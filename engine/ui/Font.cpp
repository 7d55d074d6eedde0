#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error("font '{}' at {} px cannot be opened: {}", path, pixelSize, TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::~Font() {
    TTF_CloseFont(font_);
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(font_);
}

float Font::Width(std::string_view utf8) const {
    if (utf8.empty()) return 0.0f;
    std::string text(utf8);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

std::shared_ptr<Image> Font::Render(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    std::string text(utf8);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    auto image = std::make_shared<Image>(rgba->w, rgba->h, glm::u8vec4(0));
    std::vector<std::uint8_t>& pixels = image->MutablePixels();
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * row,
                    src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
