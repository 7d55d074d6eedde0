#pragma once
// Canvas: the root of an interface: its object is the whole screen, and everything below
// it is laid out in canvas units of a reference resolution (1280x720) scaled to the
// screen's safe area (the whole screen unless the Overlay reports a notch's insets). By
// default the scale is that of the shorter side, so the reference fits whole at any aspect
// and a wider or taller screen shows more canvas, never less; MatchWidthOrHeight instead
// blends the width and the height ratios (0: width, 1: height) on a log scale.
// Canvases register with UiSystem while enabled; they draw in sort order, then in the
// order they were enabled; within one, objects draw in hierarchy order (parents first,
// siblings in order).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
    enum class ScaleMode { ShorterSide, MatchWidthOrHeight };
    ScaleMode GetScaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode) { mode_ = mode; }
    float MatchWidthOrHeight() const { return match_; }
    // Also selects the blend.
    void SetMatchWidthOrHeight(float match) {
        match_ = match < 0 ? 0 : (match > 1 ? 1 : match);
        mode_ = ScaleMode::MatchWidthOrHeight;
    }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    // False for a play HUD: a pad's d-pad and buttons play there, they do not move a
    // menu focus (UiNavigator).
    bool Navigable() const { return navigable_; }
    void SetNavigable(bool on) { navigable_ = on; }

    // The screen in pixels (the Overlay's size; 1280x720 without one).
    glm::vec2 ScreenSize() const;
    // The safe area in screen pixels: where the canvas's object lies.
    UiRect SafeRect() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The safe area in canvas units.
    glm::vec2 Size() const;
    UiPlacement RootPlacement() const;

private:
    glm::vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    ScaleMode mode_ = ScaleMode::ShorterSide;
    int sortOrder_ = 0;
    bool navigable_ = true;
};

}  // namespace engine
