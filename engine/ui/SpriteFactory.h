#pragma once
// SpriteFactory: draws the interface's pictures in code, since the game ships no art:
// shapes, gradients, icons and glyphs. Shapes and icons are white with anti-aliased edges,
// for a UiImage's colour to tint; rounded rectangles carry their radius as the slicing
// border. Each call draws a new image: build a sprite once and share it.
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class FontLibrary;

class SpriteFactory {
public:
    enum class Icon {
        Grenade,
        Medikit,
        Pause,
        Play,
        ArrowLeft,
        ArrowRight,
        ArrowUp,
        ArrowDown,
        Lock,
        Star,
        Check,
        Close,
    };

    static Sprite RoundedRect(int width, int height, float radius);
    static Sprite Circle(int diameter);
    static Sprite Ring(int diameter, float thickness);
    // From `from` at the bottom (or left) to `to` at the top (or right).
    static Sprite Gradient(glm::vec4 from, glm::vec4 to, bool vertical = true, int length = 64);
    static Sprite IconSprite(Icon icon, int size = 64);
    // One glyph or a short string, white; an empty sprite without the font.
    static Sprite Glyph(FontLibrary& fonts, std::string_view utf8, int pixelSize,
                        std::string_view font = "Sans");
    static const char* IconName(Icon icon);
};

}  // namespace engine
