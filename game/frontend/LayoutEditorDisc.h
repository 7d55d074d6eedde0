#pragma once
// LayoutEditorDisc: one control's disc in the touch layout editor. A finger down on it
// chooses it, and its drag moves it; both go to the editor (TouchLayoutEditorListener),
// which owns the layout. No drag threshold: the disc follows the thumb at once.
//
// Pointer calls from UiSystem: press and drag.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiPointerHandler.h"

namespace game {

class TouchLayoutEditorListener;

class LayoutEditorDisc : public engine::Component, public engine::UiPointerHandler {
public:
    std::string control;
    engine::Handle<TouchLayoutEditorListener> editor;

    bool HandlesDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPress(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
};

}  // namespace game
