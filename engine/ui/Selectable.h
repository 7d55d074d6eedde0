#pragma once
// Selectable: the base of the widgets a pointer works (Button, Slider): the interactable
// flag and the tint of the target graphic by state (normal, highlighted while a pointer is
// over it, pressed while held over it, focused by menu navigation with a pad, disabled).
// The target is the Graphic on the same object unless one is set. Subclasses that override
// OnEnable, OnDisable or the pointer calls call these first.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class Selectable : public Component, public UiPointerHandler {
public:
    enum class State { Normal, Highlighted, Focused, Pressed, Disabled };
    struct Tints {
        glm::vec4 normal{1.0f};
        glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 focused{1.0f, 0.82f, 0.3f, 1.0f};  // warm, to read across the room
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    void OnEnable() override;
    void OnDisable() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and its component live.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled() && !IsDestroying(); }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const Tints& GetTints() const { return tints_; }
    void SetTints(const Tints& tints);
    State CurrentState() const;
    // Set by UiNavigator: the widget a pad's confirm button would press.
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }

    void OnHover(bool entered, const PointerEvent& event) override;
    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event, bool inside) override;

protected:
    bool IsPressed() const { return pressed_; }
    // Pushes the current state's tint to the target graphic.
    void Refresh();

private:
    Handle<Graphic> target_;
    bool targetSet_ = false;
    Tints tints_;
    bool interactable_ = true;
    int hovers_ = 0;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace engine
