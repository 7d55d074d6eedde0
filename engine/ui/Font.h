#pragma once
// Font: one TrueType face at one pixel size (SDL2_ttf), to measure and rasterise UTF-8
// text. Works without a video subsystem, so headless runs measure exactly what a window
// would draw. FontLibrary opens and owns them.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

class Font {
public:
    // nullptr (and an error naming the file) when the face cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Distance between the baselines of two lines, pixels.
    int LineHeight() const;
    // Advance width of a single line, pixels.
    float Width(std::string_view utf8) const;
    // White glyphs on transparent, alpha = coverage; nullptr for an empty line.
    std::shared_ptr<Image> Render(std::string_view utf8) const;

private:
    Font(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
    _TTF_Font* font_;
    int pixelSize_;
};

}  // namespace engine
