/*
 * Derives the look of a widget from a few input flags. Pointer handlers and setters change a flag
 * and then call Refresh, which asks CurrentState for the state and pushes the matching tint. The
 * state itself is not stored, so a change to a flag shows only once Refresh runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Selectable::OnEnable() {
    hovers_ = 0;
    pressed_ = false;
    Refresh();
}

void Selectable::OnDisable() {
    hovers_ = 0;
    pressed_ = false;
    // OnEnable leaves focus alone, so focus given while disabled survives enabling.
    focused_ = false;
    Refresh();
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Ends a press in progress, so enabling again before the pointer lifts does not bring it back.
    if (!on) pressed_ = false;
    Refresh();
}

Graphic* Selectable::TargetGraphic() const {
    // Once a target was set, even to null, the object's own Graphic is no longer looked up.
    if (targetSet_) return target_.Get();
    return Object().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    targetSet_ = true;
    Refresh();
}

void Selectable::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Refresh();
}

void Selectable::SetTints(const Tints& tints) {
    tints_ = tints;
    Refresh();
}

Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    // The order is the priority. A held widget whose pointer slides off shows Focused or Normal,
    // and Pressed again on return.
    if (pressed_ && hovers_ > 0) return State::Pressed;
    if (focused_) return State::Focused;
    if (hovers_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::Refresh() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTint(tints_.normal);
            break;
        case State::Highlighted:
            g->SetTint(tints_.highlighted);
            break;
        case State::Focused:
            g->SetTint(tints_.focused);
            break;
        case State::Pressed:
            g->SetTint(tints_.pressed);
            break;
        case State::Disabled:
            g->SetTint(tints_.disabled);
            break;
    }
}

void Selectable::OnHover(bool entered, const PointerEvent&) {
    // Counts pointers: with two over the widget, one leaving gives 1 and it stays highlighted. The
    // floor of 0 absorbs a leave that arrives after enabling or disabling reset the count.
    hovers_ = entered ? hovers_ + 1 : (hovers_ > 0 ? hovers_ - 1 : 0);
    Refresh();
}

void Selectable::OnPress(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Refresh();
}

void Selectable::OnRelease(const PointerEvent&, bool) {
    pressed_ = false;
    Refresh();
}

}  // namespace engine
