#pragma once
// TouchLayout: where the player wants the on-screen controls: for each thumb button its
// corner of the screen, its centre from that corner, its diameter and its opacity, and
// which hand the move stick is under. Read from the built controls (From), edited (Move,
// Resize, SetOpacity, Mirror), written back onto them (ApplyTo), and kept as one line of
// text (ToText, FromText) in the progress store by the game. A HUD's own round buttons
// join the layout through TouchLayoutSlot; a touch button switched off (ActiveSelf false)
// is left out, so a HUD button that takes a touch button's place takes its entry too.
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
class TouchLayoutSlot;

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

    // The layout of `touch` and `slots` as they stand (either may be missing).
    static TouchLayout From(const TouchInput* touch, const std::vector<TouchLayoutSlot*>& slots);
    static TouchLayout From(const TouchInput& touch) { return From(&touch, {}); }
    // Writes the layout onto `touch`'s buttons, stick and look area and onto `slots`;
    // controls it does not name are left alone.
    void ApplyTo(TouchInput* touch, const std::vector<TouchLayoutSlot*>& slots) const;
    void ApplyTo(TouchInput& touch) const { ApplyTo(&touch, {}); }
    // `stored` over this one: each control of this layout that `stored` names takes its
    // place, size and opacity there; the rest stay. The stick's side is `stored`'s.
    TouchLayout MergedWith(const TouchLayout& stored) const;

    Control* Find(std::string_view name);
    const Control* Find(std::string_view name) const;
    glm::vec2 Centre(const Control& c, glm::vec2 screen) const;
    // What an edit ran into, for the editor to say why a control did not go where asked:
    // kept on the screen, or pushed against (or pushing) another control.
    enum class Fit { Free, Edge, Crowded };
    // Moves a control's centre to `centre` (absolute), then keeps everything apart.
    Fit Move(std::string_view name, glm::vec2 centre, glm::vec2 screen);
    Fit Resize(std::string_view name, float size, glm::vec2 screen);
    void SetOpacity(std::string_view name, float opacity);
    // Left-handed in one tap: every thumb control (laid out from the screen's bottom) to
    // the other side, the stick too. The top row stays: its corners hold readouts (health,
    // weapon, map) that do not move, and a finger reaches the top from either hand.
    void Mirror();
    // Whether two controls overlap or one leaves the screen.
    bool Valid(glm::vec2 screen) const;

    std::string ToText() const;
    // Nothing (and the reason in `error`) for text that does not read as a layout.
    static std::optional<TouchLayout> FromText(std::string_view text, std::string& error);

private:
    // Whether the centre had to be pulled back onto the screen.
    bool SetCentre(Control& c, glm::vec2 centre, glm::vec2 screen);
    // Whether anything had to give way.
    bool Separate(const Control& moved, glm::vec2 screen);
};

}  // namespace framework
