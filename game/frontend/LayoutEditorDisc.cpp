/*
 * Passes pointer positions on together with `control`, which tells the editor whose disc moved.
 * Without a live editor, touches do nothing.
 */
#include "game/frontend/LayoutEditorDisc.h"

#include "game/frontend/TouchLayoutEditorListener.h"

namespace game {

void LayoutEditorDisc::OnPress(const engine::PointerEvent& event) {
    if (TouchLayoutEditorListener* e = editor.Get()) e->Grab(control, event.position);
}

void LayoutEditorDisc::OnDrag(const engine::PointerEvent& event) {
    if (TouchLayoutEditorListener* e = editor.Get()) e->DragTo(control, event.position);
}

}  // namespace game
