#pragma once
// TouchLayoutEditorListener: the touch layout editor ("Menus/TouchLayoutEditor", root
// tagged "TouchLayoutEditor"), opened from the controls page over the menus or the pause
// menu. Every control of play's layout is a disc (LayoutEditorDisc) where it sits on the
// screen; the player drags one where the thumb is and sets the chosen one's size and
// opacity with two sliders. The layout model keeps the controls apart and on the screen;
// when it had to, the message line says why the control did not go quite where it was
// dragged. Left-handed mirrors everything; reset goes back to the built layout; save
// stores the layout and applies it to the player in play; cancel leaves the stored one.
// Only save writes to the store.
//
// Hooks: Start (reads the stored layout, chooses the first control). Talks to
// ControlSettings, PlayerControls and the controls page (ControlsMenuListener::Show).
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "framework/touch/TouchLayout.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace framework {
class TouchLayoutSlot;
}

namespace game {

class TouchLayoutEditorListener : public engine::Component {
public:
    static constexpr const char* kPath = "Menus/TouchLayoutEditor";
    static constexpr const char* kTag = "TouchLayoutEditor";
    // The message line's texts.
    static constexpr const char* kCrowded = "Controls can't overlap: the others make room.";
    static constexpr const char* kEdge = "Controls stay whole on the screen.";
    static constexpr const char* kInvalid =
        "Controls overlap or leave the screen: move or reset them.";
    static constexpr const char* kHint = "Drag each control to where your thumb rests.";

    framework::TouchLayout builtLayout;  // editor: play's layout as built
    // Editor: one disc per control of builtLayout (a TouchLayoutSlot names its control), and
    // the stick's area.
    std::vector<engine::Handle<framework::TouchLayoutSlot>> discs;
    engine::Handle<engine::RectTransform> stickArea;
    engine::Handle<engine::Text> chosenText;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Slider> sizeSlider;
    engine::Handle<engine::Text> sizeText;
    engine::Handle<engine::Slider> opacitySlider;
    engine::Handle<engine::Text> opacityText;

    void Start() override;

    // --- from the discs: a finger down on one, and its moves (screen pixels) ---
    void Grab(const std::string& control, glm::vec2 screen);
    void DragTo(const std::string& control, glm::vec2 screen);

    // --- bound to the editor's controls ---
    void SetSize(float sliderValue);
    void SetOpacity(float sliderValue);
    void Mirror();
    void Reset();
    void Save();
    void Cancel();

    const framework::TouchLayout& Layout() const { return layout_; }
    // A control's name as its disc shows it: "Left Fire Button" reads "LEFT FIRE".
    static std::string Caption(const std::string& control);
    const std::string& Chosen() const { return chosen_; }

private:
    glm::vec2 CanvasSize() const;
    glm::vec2 ToCanvas(glm::vec2 screen) const;
    void Choose(const std::string& control);
    void Say(framework::TouchLayout::Fit fit);
    void Show();
    void Close();

    framework::TouchLayout layout_;
    std::string chosen_;
    glm::vec2 grab_{0.0f};  // from the finger to the chosen control's centre, canvas units
};

}  // namespace game
