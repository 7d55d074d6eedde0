#include "framework/touch/TouchButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "framework/touch/TouchLookPad.h"

namespace framework {

void TouchButton::Write(bool held) {
    auto* input = GetWorld().System<engine::Input>();
    if (!input || buttonName.empty()) return;
    if (!held) {
        // Two buttons may hold one name (a fire button for each thumb): letting go of one
        // must not let go of the name while the other is still held.
        for (const TouchButton* other : GetWorld().FindObjectsOfType<TouchButton>()) {
            if (other != this && other->buttonName == buttonName &&
                (other->toggle ? other->on_ : other->held_))
                return;
        }
    }
    input->SetButton(buttonName, held);
}

void TouchButton::Tint(bool bright) {
    if (auto* image = Object().GetComponent<engine::UiImage>()) {
        glm::vec4 c = image->Color();
        c.a = bright ? heldAlpha : idleAlpha;
        image->SetColor(c);
    }
}

void TouchButton::SetOn(bool on) {
    on_ = on;
    Write(on);
    Tint(on);
}

void TouchButton::OnPress(const engine::PointerEvent& event) {
    if (pointer_ >= 0) return;  // a second finger on a held button changes nothing
    pointer_ = event.pointerId;
    held_ = true;
    if (toggle) {
        SetOn(!on_);
    } else {
        Write(true);
        Tint(true);
    }
}

void TouchButton::OnRelease(const engine::PointerEvent& event, bool /*inside*/) {
    if (event.pointerId != pointer_) return;
    pointer_ = -1;
    held_ = false;
    if (!toggle) {
        Write(false);
        Tint(false);
    }
}

void TouchButton::OnDrag(const engine::PointerEvent& event) {
    if (event.pointerId != pointer_) return;
    if (TouchLookPad* pad = lookWhileHeld.Get()) pad->AddDrag(event.delta);
}

void TouchButton::OnDisable() {
    pointer_ = -1;
    held_ = false;
    on_ = false;
    Write(false);
    Tint(false);
}

}  // namespace framework
