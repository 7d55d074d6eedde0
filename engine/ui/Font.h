#pragma once
// Font: one TrueType face at one pixel size (SDL2_ttf), to measure and rasterise UTF-8
// text. Works without a video subsystem, so headless runs measure exactly what a window
// would draw. FontLibrary opens and owns them. The fonts of one file share one opened face,
// set to each font's size when it is used (best fit alone tries dozens of sizes, and a
// face with its shaping tables costs some 200 KB).
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

class Font {
public:
    // One opened file, shared by its fonts.
    class Face {
    public:
        // nullptr (and an error naming the file) when the file cannot be opened.
        static std::shared_ptr<Face> Open(const std::string& path);
        ~Face();
        Face(const Face&) = delete;
        Face& operator=(const Face&) = delete;

    private:
        friend class Font;
        Face(_TTF_Font* font, int size) : font_(font), size_(size) {}
        _TTF_Font* font_;
        int size_;  // the pixel size it is set to now
    };

    // nullptr (and an error naming the file) when the face cannot be opened.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
    // `face` at a size.
    static std::unique_ptr<Font> At(std::shared_ptr<Face> face, int pixelSize);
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
    Font(std::shared_ptr<Face> face, int pixelSize)
        : face_(std::move(face)), pixelSize_(pixelSize) {}
    // The shared face at this font's size.
    _TTF_Font* Sized() const;
    std::shared_ptr<Face> face_;
    int pixelSize_;
};

}  // namespace engine
