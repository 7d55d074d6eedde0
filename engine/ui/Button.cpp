/*
 * Turns a release over a pressed, interactable button into a click, and passes override sprites to
 * its target image.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

UiImage* Button::TargetImage() const {
    return dynamic_cast<UiImage*>(TargetGraphic());
}

void Button::SetOverrideSprite(Sprite sprite) {
    if (UiImage* image = TargetImage()) {
        image->SetOverrideSprite(std::move(sprite));
    } else {
        Log::Warn("{}: button has no image to show an override sprite on", Object().Path());
    }
}

void Button::OnRelease(const PointerEvent& event, bool inside) {
    // Read before the base class handles the release, so the test sees the state the press left
    // behind.
    bool wasPressed = IsPressed();
    Selectable::OnRelease(event, inside);
    if (inside && wasPressed) Click();
}

}  // namespace engine
