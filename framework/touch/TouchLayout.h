#pragma once
// TouchLayout: where the player wants the on-screen controls: for each thumb button its
// corner of the screen, its centre from that corner, its diameter and its opacity, and
// which hand the move stick is under. Read from the built controls (From), edited (Move,
// Resize, SetOpacity, Mirror), written back onto them (ApplyTo), and kept as one line of
// text (ToText, FromText) in the progress store by the game.
//
// Controls never overlap each other or the screen's edge: a control moved or grown onto
// another is pushed back along the line between their centres until they touch, and
// every control stays whole on the screen. Sizes are kept within kMinSize..kMaxSize.
// Units are canvas units (see Canvas); `screen` is the canvas's size.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TouchInput;

class TouchLayout {
public:
    struct Control {
        std::string name;  // the button object's name ("Fire Button")
        glm::vec2 anchor{1.0f, 0.0f};
        glm::vec2 offset{0.0f};  // centre from the anchor corner
        float size = 100.0f;     // diameter
        float opacity = 0.45f;   // at rest
    };
    static constexpr float kMinSize = 60.0f;
    static constexpr float kMaxSize = 220.0f;
    static constexpr float kGap = 4.0f;  // kept between two controls

    std::vector<Control> controls;
    bool stickOnRight = false;  // the left-handed layout

    // The layout of `touch` as it stands.
    static TouchLayout From(const TouchInput& touch);
    // Writes the layout onto `touch`'s buttons, stick and look area; controls it does not
    // name are left alone.
    void ApplyTo(TouchInput& touch) const;

    Control* Find(std::string_view name);
    glm::vec2 Centre(const Control& c, glm::vec2 screen) const;
    // Moves a control's centre to `centre` (absolute), then keeps everything apart.
    void Move(std::string_view name, glm::vec2 centre, glm::vec2 screen);
    void Resize(std::string_view name, float size, glm::vec2 screen);
    void SetOpacity(std::string_view name, float opacity);
    // Left-handed in one tap: every control to the other side, the stick too.
    void Mirror();
    // Whether two controls overlap or one leaves the screen.
    bool Valid(glm::vec2 screen) const;

    std::string ToText() const;
    // Nothing (and the reason in `error`) for text that does not read as a layout.
    static std::optional<TouchLayout> FromText(std::string_view text, std::string& error);

private:
    void SetCentre(Control& c, glm::vec2 centre, glm::vec2 screen);
    void Separate(const Control& moved, glm::vec2 screen);
};

}  // namespace framework
