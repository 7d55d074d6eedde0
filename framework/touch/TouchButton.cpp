#include "framework/touch/TouchButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"

namespace framework {

void TouchButton::Write(bool held) {
    if (auto* input = GetWorld().System<engine::Input>(); input && !buttonName.empty())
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

void TouchButton::OnDisable() {
    pointer_ = -1;
    held_ = false;
    on_ = false;
    Write(false);
    Tint(false);
}

}  // namespace framework
