/*
 * Assembles menu widgets as scene objects, each with a RectTransform and the components it needs,
 * and returns the part a caller will want to change later. Small helpers place a centred rectangle
 * and give it a rounded image; the larger builders stack these and one another, so a change to
 * Label, Image or Panel reaches many widgets. Sprites come from MenuArt and are shared, while
 * colour is set on each image. Nothing is kept here: the objects belong to the World's tree under
 * the given parent.
 */
#include "content/ui/MenuKit.h"

#include "content/ui/Icons.h"
#include "content/ui/MenuArt.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/services/LoadingScreenLoader.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::UiImage;
using engine::World;

// Anchored at the parent's centre, so `position` is an offset from there and the size does not
// follow the parent. Fill is the counterpart that stretches.
SceneObject& Rect(World& world, SceneObject& parent, std::string name, glm::vec2 position,
                  glm::vec2 size) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    o.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, position, size);
    return o;
}

// Sliced drawing keeps the corners' shape when the rectangle is stretched. The image is returned
// so that callers can change the type or stop it taking touches.
UiImage& Rounded(SceneObject& o, glm::vec4 color, const engine::Sprite& sprite) {
    auto& image = o.AddComponent<UiImage>();
    image.SetSprite(sprite);
    image.SetType(UiImage::Type::Sliced);
    image.SetColor(color);
    return image;
}

glm::vec4 FillOf(MenuKit::ButtonStyle style) {
    switch (style) {
        case MenuKit::ButtonStyle::Primary:
            return MenuStyle::kAccent;
        case MenuKit::ButtonStyle::Secondary:
            return MenuStyle::kSecondary;
        case MenuKit::ButtonStyle::Danger:
            return MenuStyle::kDanger;
        case MenuKit::ButtonStyle::Quiet:
            // A faint white film, so the button takes on the tone of whatever lies behind it.
            return {1.0f, 1.0f, 1.0f, 0.08f};
    }
    return MenuStyle::kSecondary;
}

}  // namespace

// A null parent makes a top-level object. The sort order ranks this canvas against others, as
// Loader does with 100 to lie over screens left at the default 0.
SceneObject& MenuKit::Screen(World& world, SceneObject* parent, std::string name, std::string tag,
                             int sortOrder) {
    SceneObject& root = world.CreateObject(std::move(name), parent);
    root.SetTag(std::move(tag));
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
    return root;
}

SceneObject& MenuKit::Backdrop(World& world, SceneObject& parent) {
    SceneObject& o = Fill(world, parent, "Backdrop");
    o.AddComponent<UiImage>().SetSprite(MenuArt::Backdrop());
    SceneObject& shade = Fill(world, o, "Shade");
    auto& image = shade.AddComponent<UiImage>();
    image.SetSprite(MenuArt::Vignette());
    // The shade covers the whole backdrop, so it lets touches through to the backdrop image, which
    // is the one meant to stop them.
    image.SetRaycastTarget(false);
    return o;
}

SceneObject& MenuKit::Veil(World& world, SceneObject& parent, std::string name) {
    SceneObject& o = Fill(world, parent, std::move(name));
    // No sprite is needed for a flat colour, and the image is left as a touch target so the screen
    // below stays blocked.
    o.AddComponent<UiImage>().SetColor(MenuStyle::kDim);
    return o;
}

SceneObject& MenuKit::Node(World& world, SceneObject& parent, std::string name, glm::vec2 position,
                           glm::vec2 size) {
    return Rect(world, parent, std::move(name), position, size);
}

// Follows the parent's size less the margin on each side: in a 200 by 60 button, a margin of 6
// leaves 188 by 48.
SceneObject& MenuKit::Fill(World& world, SceneObject& parent, std::string name, float margin) {
    SceneObject& o = world.CreateObject(std::move(name), &parent);
    o.AddComponent<engine::RectTransform>().Stretch(margin, margin, margin, margin);
    return o;
}

SceneObject& MenuKit::Panel(World& world, SceneObject& parent, std::string name, glm::vec2 position,
                            glm::vec2 size, glm::vec4 color) {
    SceneObject& o = Rect(world, parent, std::move(name), position, size);
    Rounded(o, color, MenuArt::Rounded());
    return o;
}

engine::Text& MenuKit::Label(World& world, SceneObject& parent, std::string name,
                             std::string_view text, glm::vec2 position, glm::vec2 size,
                             int fontSize, engine::TextAlignment alignment, glm::vec4 color,
                             bool bold) {
    SceneObject& o = Rect(world, parent, std::move(name), position, size);
    auto& label = o.AddComponent<engine::Text>();
    label.SetText(std::string(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetFont(bold ? engine::FontLibrary::kSansBold : engine::FontLibrary::kSans);
    // Long text may shrink to two thirds of the asked size. The multiplication comes first because
    // 2 / 3 alone is zero in integers: 26 gives 17.
    label.SetBestFit(true, fontSize * 2 / 3);
    return label;
}

engine::Text& MenuKit::Title(World& world, SceneObject& parent, std::string_view text,
                             glm::vec2 position, int fontSize) {
    engine::Text& title =
        Label(world, parent, "Title", text, position, {900.0f, fontSize * 1.4f}, fontSize,
              engine::TextAlignment::MiddleCenter, MenuStyle::kText, true);
    // The rule is a sibling of the title, so moving the title later leaves it behind. At size 40
    // the text box ends 28 below `position` and the rule is centred 34 below, just clear of it.
    SceneObject& rule = Rect(world, parent, "TitleRule",
                             position - glm::vec2(0.0f, fontSize * 0.85f), {120.0f, 5.0f});
    auto& image = Rounded(rule, MenuStyle::kAccent, MenuArt::RoundedSmall());
    // Only 5 units high, the rule is lower than two 8-pixel corners, so the whole sprite is
    // stretched instead of sliced.
    image.SetType(UiImage::Type::Simple);
    image.SetRaycastTarget(false);
    return title;
}

engine::Button& MenuKit::Button(World& world, SceneObject& parent, std::string name,
                                std::string_view label, glm::vec2 position, glm::vec2 size,
                                ButtonStyle style, int fontSize) {
    SceneObject& o = Rect(world, parent, std::move(name), position, size);
    Rounded(o, FillOf(style), MenuArt::Rounded());
    auto& button = o.AddComponent<engine::Button>();
    // A bare button gets no "Label" child, so code that looks for one must allow for its absence.
    if (label.empty()) return button;
    // Dark ink goes on the accent fill; the other styles take the normal light text colour.
    const glm::vec4 ink = style == ButtonStyle::Primary ? MenuStyle::kInk : MenuStyle::kText;
    SceneObject& text = Fill(world, o, "Label", 6.0f);
    auto& t = text.AddComponent<engine::Text>();
    t.SetText(std::string(label));
    t.SetFont(engine::FontLibrary::kSansBold);
    t.SetFontSize(fontSize);
    t.SetAlignment(engine::TextAlignment::MiddleCenter);
    t.SetColor(ink);
    // Button text may shrink to half its size, further than Label allows, as the button's width is
    // fixed.
    t.SetBestFit(true, fontSize / 2);
    return button;
}

engine::Button& MenuKit::IconButton(World& world, SceneObject& parent, std::string name,
                                    content::Icon icon, glm::vec2 position, float size,
                                    ButtonStyle style) {
    SceneObject& o = Rect(world, parent, std::move(name), position, {size, size});
    Rounded(o, FillOf(style), MenuArt::Rounded());
    auto& button = o.AddComponent<engine::Button>();
    const glm::vec4 ink = style == ButtonStyle::Primary ? MenuStyle::kInk : MenuStyle::kText;
    // The icon takes 55% of the side, so a 64 unit button shows one about 35 units wide, with a
    // margin all round.
    auto& image = Icon(world, o, "Icon", icon, {0.0f, 0.0f}, size * 0.55f, ink);
    image.SetRaycastTarget(false);
    return button;
}

UiImage& MenuKit::Icon(World& world, SceneObject& parent, std::string name, content::Icon icon,
                       glm::vec2 position, float size, glm::vec4 color) {
    UiImage& image = Image(world, parent, std::move(name), position, {size, size}, color);
    // The shared sprite is white, so the colour given to Image shows unchanged.
    image.SetSprite(MenuArt::Icon(icon));
    return image;
}

UiImage& MenuKit::Image(World& world, SceneObject& parent, std::string name, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color) {
    SceneObject& o = Rect(world, parent, std::move(name), position, size);
    auto& image = o.AddComponent<UiImage>();
    image.SetColor(color);
    // Pictures made here are decoration: they never take a touch from a button or panel they lie
    // on. Icon and Coin inherit this.
    image.SetRaycastTarget(false);
    return image;
}

UiImage& MenuKit::Coin(World& world, SceneObject& parent, glm::vec2 position, float size) {
    UiImage& coin = Image(world, parent, "Coin", position, {size, size}, MenuStyle::kAccent);
    coin.SetSprite(MenuArt::Circle());
    // The sign is a child of the disc, so it moves and hides with it. Its font size is cut to a
    // whole number: a 36 unit coin gives 21.
    Label(world, coin.Object(), "Sign", "$", {0.0f, 0.0f}, {size, size},
          static_cast<int>(size * 0.6f), engine::TextAlignment::MiddleCenter, MenuStyle::kInk,
          true);
    return coin;
}

engine::Text& MenuKit::CashLabel(World& world, SceneObject& parent, std::string name,
                                 glm::vec2 position) {
    // `name` is copied for the box here and moved only in the last call, so that order must stay.
    // From the centre, the coin spans -104 to -68, the caption -66 to -6 and the value -6 to 110,
    // inside a half width of 115.
    SceneObject& box =
        Panel(world, parent, name + "Box", position, {230.0f, 56.0f}, MenuStyle::kPanel);
    Coin(world, box, {-86.0f, 0.0f}, 36.0f);
    Label(world, box, "Caption", "CASH", {-36.0f, 0.0f}, {60.0f, 30.0f}, MenuStyle::kSmallSize,
          engine::TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    return Label(world, box, std::move(name), "0", {52.0f, 0.0f}, {116.0f, 40.0f}, 26,
                 engine::TextAlignment::MiddleRight, MenuStyle::kAccent, true);
}

engine::Text& MenuKit::CountLabel(World& world, SceneObject& parent, std::string name,
                                  content::Icon icon, glm::vec2 position) {
    // The icon spans -48 to -12 and the count -8 to 52, within a half width of 60; a wider count
    // would need a wider box.
    SceneObject& box =
        Panel(world, parent, name + "Box", position, {120.0f, 56.0f}, MenuStyle::kPanel);
    Icon(world, box, "Icon", icon, {-30.0f, 0.0f}, 36.0f, MenuStyle::kText);
    return Label(world, box, std::move(name), "0", {22.0f, 0.0f}, {60.0f, 40.0f}, 26,
                 engine::TextAlignment::MiddleCenter, MenuStyle::kText, true);
}

UiImage& MenuKit::StatBar(World& world, SceneObject& parent, std::string name,
                          std::string_view caption, glm::vec2 position, float width) {
    // The group gets the "Stat" suffix and the plain name goes to the fill, so a search by `name`
    // finds the part that changes. The caption sits in the upper half, the track in the lower.
    SceneObject& group = Rect(world, parent, name + "Stat", position, {width, 44.0f});
    Label(world, group, "Caption", caption, {0.0f, 11.0f}, {width, 20.0f}, MenuStyle::kSmallSize,
          engine::TextAlignment::MiddleLeft, MenuStyle::kMuted, true);
    SceneObject& track = Rect(world, group, "Track", {0.0f, -11.0f}, {width, 12.0f});
    auto& back = Rounded(track, {1.0f, 1.0f, 1.0f, 0.12f}, MenuArt::RoundedSmall());
    back.SetRaycastTarget(false);
    // The fill always spans the full track; its visible length comes from the fill amount, which
    // starts at zero until the caller sets it.
    SceneObject& fill = Fill(world, track, std::move(name));
    auto& bar = fill.AddComponent<UiImage>();
    bar.SetColor(MenuStyle::kAccent);
    bar.SetType(UiImage::Type::Filled);
    bar.SetFillMethod(UiImage::FillMethod::Horizontal);
    bar.SetFillOrigin(UiImage::FillOrigin::Left);
    bar.SetFillAmount(0.0f);
    bar.SetRaycastTarget(false);
    return bar;
}

// Unlike Loader, this has no canvas of its own and is drawn within the parent's, with no progress
// to report. The caller shows it by activating it.
SceneObject& MenuKit::LoadingPanel(World& world, SceneObject& parent, std::string name) {
    SceneObject& panel = Fill(world, parent, std::move(name));
    panel.AddComponent<UiImage>().SetColor({0.02f, 0.03f, 0.03f, 0.94f});
    Label(world, panel, "LoadingText", "LOADING...", {0.0f, 10.0f}, {600.0f, 60.0f},
          MenuStyle::kHeadingSize, engine::TextAlignment::MiddleCenter, MenuStyle::kText, true);
    Label(world, panel, "LoadingHint", "Get ready, commando.", {0.0f, -40.0f}, {600.0f, 30.0f},
          MenuStyle::kBodySize, engine::TextAlignment::MiddleCenter, MenuStyle::kMuted);
    panel.SetActive(false);
    return panel;
}

SceneObject& MenuKit::Loader(World& world, SceneObject& parent, std::string name) {
    SceneObject& root = Screen(world, &parent, std::move(name), "Untagged", 100);
    root.AddComponent<UiImage>().SetSprite(MenuArt::Backdrop());
    Title(world, root, "LOADING", {0.0f, 60.0f}, MenuStyle::kHeadingSize + 6);
    SceneObject& track = Rect(world, root, "ProgressTrack", {0.0f, -30.0f}, {560.0f, 18.0f});
    Rounded(track, {1.0f, 1.0f, 1.0f, 0.12f}, MenuArt::RoundedSmall()).SetRaycastTarget(false);
    SceneObject& fill = Fill(world, track, "ProgressBar");
    auto& bar = fill.AddComponent<UiImage>();
    bar.SetColor(MenuStyle::kAccent);
    // The fill method and origin stay at UiImage's defaults here, where StatBar sets both.
    bar.SetType(UiImage::Type::Filled);
    bar.SetFillAmount(0.0f);
    bar.SetRaycastTarget(false);
    engine::Text& percent =
        Label(world, root, "ProgressText", "0%", {0.0f, -70.0f}, {200.0f, 30.0f},
              MenuStyle::kBodySize, engine::TextAlignment::MiddleCenter, MenuStyle::kMuted, true);
    auto& loader = root.AddComponent<framework::LoadingScreenLoader>();
    // The loader holds plain pointers to the bar and the percentage. Both sit under the same root,
    // so they should not be removed while the loader is in use.
    loader.progressBar = &bar;
    loader.progressText = &percent;
    root.SetActive(false);
    return root;
}

SceneObject& MenuKit::MessagePanel(World& world, SceneObject& parent, std::string name,
                                   glm::vec2 position) {
    SceneObject& panel =
        Panel(world, parent, std::move(name), position, {520.0f, 84.0f}, MenuStyle::kPanelLight);
    // Starts empty, for the caller to fill in before activating the panel. Keep this the first
    // text under the panel, since that is how the message is found.
    Label(world, panel, "Message", "", {0.0f, 0.0f}, {480.0f, 60.0f}, MenuStyle::kHeadingSize - 4,
          engine::TextAlignment::MiddleCenter, MenuStyle::kAccent, true);
    panel.SetActive(false);
    return panel;
}

}  // namespace content
