#pragma once
// MenuKit: builds the pieces every menu screen is made of, in one style (MenuStyle,
// MenuArt): a screen root with its own canvas, the backdrop, panels, titles, labels,
// buttons with a label, the cash label, stat bars, the loading panel and the loader.
// Positions and sizes are canvas units (1280x720 reference) from the centre of the
// parent, y up. Template build functions call these inside the World's batch.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "content/ui/Icons.h"
#include "content/ui/MenuStyle.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/TextAlignment.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class UiImage;
class World;
}  // namespace engine

namespace content {

class MenuKit {
public:
    enum class ButtonStyle { Primary, Secondary, Danger, Quiet };

    // A root (or child) object with its own canvas covering the screen, tagged `tag`.
    static engine::SceneObject& Screen(engine::World& world, engine::SceneObject* parent,
                                       std::string name, std::string tag, int sortOrder = 0);
    // The full-screen gradient behind a menu; it takes touches, so nothing below is pressed.
    static engine::SceneObject& Backdrop(engine::World& world, engine::SceneObject& parent);
    // A full-screen dark veil for a panel over another screen; it takes touches too.
    static engine::SceneObject& Veil(engine::World& world, engine::SceneObject& parent,
                                     std::string name = "Veil");
    // An empty rectangle to group children.
    static engine::SceneObject& Node(engine::World& world, engine::SceneObject& parent,
                                     std::string name, glm::vec2 position, glm::vec2 size);
    // A filling rectangle (inset by `margin` on every side).
    static engine::SceneObject& Fill(engine::World& world, engine::SceneObject& parent,
                                     std::string name, float margin = 0.0f);
    static engine::SceneObject& Panel(engine::World& world, engine::SceneObject& parent,
                                      std::string name, glm::vec2 position, glm::vec2 size,
                                      glm::vec4 color = MenuStyle::kPanel);
    static engine::Text& Label(
        engine::World& world, engine::SceneObject& parent, std::string name, std::string_view text,
        glm::vec2 position, glm::vec2 size, int fontSize = MenuStyle::kBodySize,
        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter,
        glm::vec4 color = MenuStyle::kText, bool bold = false);
    // A screen title with the amber rule under it.
    static engine::Text& Title(engine::World& world, engine::SceneObject& parent,
                               std::string_view text, glm::vec2 position,
                               int fontSize = MenuStyle::kTitleSize);
    // An empty label makes a bare button, for content of its own.
    static engine::Button& Button(engine::World& world, engine::SceneObject& parent,
                                  std::string name, std::string_view label, glm::vec2 position,
                                  glm::vec2 size, ButtonStyle style = ButtonStyle::Primary,
                                  int fontSize = MenuStyle::kButtonTextSize);
    // A square button showing an icon.
    static engine::Button& IconButton(engine::World& world, engine::SceneObject& parent,
                                      std::string name, content::Icon icon, glm::vec2 position,
                                      float size, ButtonStyle style = ButtonStyle::Secondary);
    static engine::UiImage& Icon(engine::World& world, engine::SceneObject& parent,
                                 std::string name, content::Icon icon, glm::vec2 position,
                                 float size, glm::vec4 color = MenuStyle::kText);
    static engine::UiImage& Image(engine::World& world, engine::SceneObject& parent,
                                  std::string name, glm::vec2 position, glm::vec2 size,
                                  glm::vec4 color = MenuStyle::kText);
    // The cash coin: an amber disc with the dollar sign.
    static engine::UiImage& Coin(engine::World& world, engine::SceneObject& parent,
                                 glm::vec2 position, float size);
    // A coin and a caption beside the value; returns the value text, named `name`.
    static engine::Text& CashLabel(engine::World& world, engine::SceneObject& parent,
                                   std::string name, glm::vec2 position);
    // An icon with a count beside it (grenades, medikits); returns the count text.
    static engine::Text& CountLabel(engine::World& world, engine::SceneObject& parent,
                                    std::string name, content::Icon icon, glm::vec2 position);
    // A caption over a bar; returns the bar's fill image (horizontal, from the left).
    static engine::UiImage& StatBar(engine::World& world, engine::SceneObject& parent,
                                    std::string name, std::string_view caption, glm::vec2 position,
                                    float width);
    // "LOADING..." over the whole screen, hidden.
    static engine::SceneObject& LoadingPanel(engine::World& world, engine::SceneObject& parent,
                                             std::string name = "LoadingPanel");
    // A hidden LoadingScreenLoader with its own canvas, progress bar and percentage.
    static engine::SceneObject& Loader(engine::World& world, engine::SceneObject& parent,
                                       std::string name = "Loader");
    // A hidden message box whose first text shows the message.
    static engine::SceneObject& MessagePanel(engine::World& world, engine::SceneObject& parent,
                                             std::string name, glm::vec2 position);
};

}  // namespace content
