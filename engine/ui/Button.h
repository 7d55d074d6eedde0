#pragma once
// Button: calls its click handlers when a pointer that went down on it while it was
// interactable comes up over it, still interactable. A press that slides off and is
// released elsewhere, or whose drag a scroll view takes, does not click. The override
// sprite shows on its target image in place of that image's sprite.
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiImage;

class Button : public Selectable {
public:
    UiEvent<> onClick;

    // Clicks from code (a key bound to the button): only when interactable and live.
    void Click();
    // Sets (an empty sprite: clears) the override sprite of the target image.
    void SetOverrideSprite(Sprite sprite);
    UiImage* TargetImage() const;

    void OnRelease(const PointerEvent& event, bool inside) override;
};

}  // namespace engine
