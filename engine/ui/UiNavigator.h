#pragma once
// UiNavigator: works menus with a game controller. The d-pad moves a focus between the
// pressable buttons of the topmost navigable canvas (the nearest button that way on the
// screen), the pad's A button clicks the focused one. The focus shows in the button's
// focused tint (Selectable). There is no focus until the d-pad is first used on a canvas,
// so touch players never see one; it goes when its button does or another canvas comes on
// top. Canvases that play rather than navigate (a play HUD) are marked not navigable.
//
// Frame phase: FrameBegin, after Input (which has polled the pads) and UiSystem.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class Button;
class Canvas;
class UiSystem;

class UiNavigator : public EngineSystem {
public:
    void FrameBegin(World& world) override;

    // The menu on top: the topmost navigable canvas with a pressable button (a notice or a
    // HUD above it does not count), or nullptr; its pressable buttons into `buttons`.
    static Canvas* TopMenu(const UiSystem& ui, std::vector<Button*>* buttons = nullptr);

    Button* Focused() const { return focused_.Get(); }
    // One step of the focus toward `direction` (screen: x right, y up) among `buttons`;
    // the first step focuses the top-left one.
    void Move(const std::vector<Button*>& buttons, glm::vec2 direction);
    void SetFocus(Button* button);

private:
    Handle<Button> focused_;
    Handle<Canvas> canvas_;
};

}  // namespace engine
