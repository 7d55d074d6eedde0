#pragma once
// UiPointerHandler: a widget component that takes pointers (Button, Slider, ScrollView,
// the on-screen touch controls). UiSystem finds handlers by walking up from the topmost
// graphic under a pointer: the first handler that takes presses gets the press, the first
// that takes drags gets the drag. Calls, for one pointer:
//   OnHover(true/false)  the pointer comes over / leaves the handler (a touch: while held)
//   OnPress              it goes down on the handler
//   OnDragBegin, OnDrag, OnDragEnd   it moves while held (after the drag threshold, unless
//                        UsesDragThreshold is false); a drag taken by another handler
//                        cancels the press: OnRelease(inside = false)
//   OnRelease            it goes up; inside when over the same handler (a click)
// Handlers must be Components; an inactive, disabled or destroyed one gets nothing.
#include "engine/core/PointerEvent.h"

namespace engine {

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;

    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool UsesDragThreshold() const { return true; }

    virtual void OnHover(bool /*entered*/, const PointerEvent&) {}
    virtual void OnPress(const PointerEvent&) {}
    virtual void OnRelease(const PointerEvent&, bool /*inside*/) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

}  // namespace engine
