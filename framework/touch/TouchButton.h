#pragma once
// TouchButton: an on-screen button that holds a named virtual button of engine::Input
// while a finger is on it (Input::SetButton), so the game reads a touch exactly as a key.
// A toggle button (aim) holds the name from one tap to the next instead. Several buttons
// may share a name; it is let go when the last of them is. The image on its object
// brightens while held, so the thumb sees it took. A button given a look pad (the right
// fire button) also turns the view while its finger drags, as the look area would, so a
// player aims while firing without lifting the thumb.
//
// Hooks: OnDisable (lets go). Pointer calls from UiSystem: press, drag and release.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiPointerHandler.h"

namespace framework {

class TouchLookPad;

class TouchButton : public engine::Component, public engine::UiPointerHandler {
public:
    std::string buttonName;  // the virtual button held
    bool toggle = false;
    static constexpr float kIdleAlpha = 0.45f;
    float idleAlpha = kIdleAlpha;  // image opacity at rest and while held
    float heldAlpha = 0.85f;
    engine::Handle<TouchLookPad> lookWhileHeld;  // none: a drag does nothing

    bool Held() const { return held_; }
    // For a toggle: whether it is on.
    bool On() const { return on_; }
    void SetOn(bool on);

    void OnDisable() override;
    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event, bool inside) override;
    bool HandlesDrag() const override { return static_cast<bool>(lookWhileHeld); }
    bool UsesDragThreshold() const override { return false; }
    void OnDrag(const engine::PointerEvent& event) override;

private:
    void Write(bool held);
    void Tint(bool bright);
    bool held_ = false;
    bool on_ = false;
    int pointer_ = -1;
};

}  // namespace framework
