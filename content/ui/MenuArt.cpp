/*
 * Holds the menus' shared sprites in function-local statics, each drawn on the first request and
 * kept until the program ends, so the returned references stay valid. Icons fill a table one slot
 * at a time, and the two armory buttons go through Tinted.
 */
#include "content/ui/MenuArt.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/ui/Icons.h"
#include "content/ui/MenuStyle.h"
#include "engine/render/Image.h"

namespace content {

namespace {

using engine::Sprite;
using engine::SpriteFactory;

// A copy of a white sprite with its colour baked in.
Sprite Tinted(const Sprite& white, glm::vec4 color, const char* name) {
    // The pixels are copied first, so tinting leaves the source sprite's image as it was.
    auto image = std::make_shared<engine::Image>(*white.image);
    std::vector<std::uint8_t>& px = image->MutablePixels();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        // Channels of `color` must lie in 0 to 1, or the result no longer fits a byte. A white 255
        // times 0.5 is 127.5, stored as 128. Alpha is scaled too, which keeps the soft edges.
        px[i] = static_cast<std::uint8_t>(std::lround(px[i] * color.r));
        px[i + 1] = static_cast<std::uint8_t>(std::lround(px[i + 1] * color.g));
        px[i + 2] = static_cast<std::uint8_t>(std::lround(px[i + 2] * color.b));
        px[i + 3] = static_cast<std::uint8_t>(std::lround(px[i + 3] * color.a));
    }
    return Sprite{image, white.border, name};
}

}  // namespace

const Sprite& MenuArt::Rounded() {
    static const Sprite sprite = SpriteFactory::RoundedRect(96, 96, 22.0f);
    return sprite;
}

const Sprite& MenuArt::RoundedSmall() {
    static const Sprite sprite = SpriteFactory::RoundedRect(32, 32, 8.0f);
    return sprite;
}

const Sprite& MenuArt::Circle() {
    static const Sprite sprite = SpriteFactory::Circle(64);
    return sprite;
}

const Sprite& MenuArt::Backdrop() {
    static const Sprite sprite =
        SpriteFactory::Gradient(MenuStyle::kBackdropBottom, MenuStyle::kBackdropTop, true, 128);
    return sprite;
}

const Sprite& MenuArt::Vignette() {
    static const Sprite sprite =
        SpriteFactory::Gradient({0.0f, 0.0f, 0.0f, 0.75f}, {0.0f, 0.0f, 0.0f, 0.0f}, true, 64);
    return sprite;
}

const Sprite& MenuArt::Icon(content::Icon icon) {
    // One slot for each Icon value, Close being index 11; a new icon needs a larger array, since
    // at() throws past the end.
    static std::array<Sprite, 12> icons;
    Sprite& sprite = icons.at(static_cast<std::size_t>(icon));
    if (!sprite.IsSet()) sprite = content::Icons::Draw(icon, 64);
    return sprite;
}

const Sprite& MenuArt::SelectedButton() {
    // Same size and corner radius as Rounded, so swapping sprites changes the colour and not the
    // outline.
    static const Sprite sprite =
        Tinted(SpriteFactory::RoundedRect(96, 96, 22.0f), MenuStyle::kSelected, "selected");
    return sprite;
}

const Sprite& MenuArt::DefaultButton() {
    static const Sprite sprite =
        Tinted(SpriteFactory::RoundedRect(96, 96, 22.0f), MenuStyle::kSecondary, "default");
    return sprite;
}

}  // namespace content
