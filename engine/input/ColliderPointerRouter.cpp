/*
 * Compares the object under each pointer with the one remembered from the frame before and calls
 * the pointer hooks for the difference. Route finds the object, SetOver sends Exit to the old one
 * before Enter to the new one, and Deliver passes a hook to an object's components. tracks_ is the
 * memory between frames: what a pointer is over, and what it went down on, which goes on receiving
 * Drag and Up wherever the pointer moves.
 */
#include "engine/input/ColliderPointerRouter.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/PointerEvent.h"
#include "engine/input/PointerRaycaster.h"

namespace engine {

void ColliderPointerRouter::Route(World& world, PointerRaycaster* raycaster,
                                  const std::vector<PointerState>& pointers) {
    // Tracks still unmarked after the loop belong to pointers missing from this frame's list.
    for (auto& [id, track] : tracks_) track.seen = false;
    for (const PointerState& p : pointers) {
        Track& track = tracks_[p.id];
        track.seen = true;
        SceneObject* hit = nullptr;
        if (raycaster && !p.takenByLayer && !p.released)
            hit = raycaster->ObjectAt(world, p.position);

        if (p.hover) {
            SetOver(track, hit, p);
            continue;
        }
        if (p.pressed) {
            SetOver(track, hit, p);
            // May be null: after a press over nothing, Drag and Up go nowhere, even if the pointer
            // slides onto an object.
            track.pressed = hit;
            Deliver(hit, Hook::Down, p);
        } else if (!p.released) {
            SetOver(track, hit, p);
            Deliver(track.pressed.Get(), Hook::Drag, p);
        }
        if (p.released) {
            Deliver(track.pressed.Get(), Hook::Up, p);
            track.pressed.Reset();
            // A lifted finger is over nothing; the mouse goes on hovering next frame.
            if (p.id != 0) SetOver(track, nullptr, p);
        }
    }
    // Pointers that are gone (a mouse that left the window) leave what they were over.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerState gone;
        // Only the id is known by now, so the Exit hook sees the position and delta of a fresh
        // PointerState.
        gone.id = it->first;
        SetOver(it->second, nullptr, gone);
        it = tracks_.erase(it);
    }
}

void ColliderPointerRouter::Reset(World&) {
    for (auto& [id, track] : tracks_) {
        PointerState gone;
        gone.id = id;
        SetOver(track, nullptr, gone);
    }
    tracks_.clear();
}

void ColliderPointerRouter::SetOver(Track& track, SceneObject* object,
                                    const PointerState& pointer) {
    if (track.over.Get() == object) return;
    Deliver(track.over.Get(), Hook::Exit, pointer);
    track.over = object;
    Deliver(object, Hook::Enter, pointer);
}

void ColliderPointerRouter::Deliver(SceneObject* object, Hook hook, const PointerState& pointer) {
    if (!object || object->IsDestroying() || !object->ActiveInHierarchy()) return;
    PointerEvent event{pointer.id, pointer.position, pointer.delta};
    // A hook may add or destroy components: walk a snapshot of handles.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : object->Components()) receivers.emplace_back(c.get());
    for (const Handle<Component>& handle : receivers) {
        Component* c = handle.Get();
        // Looked up again at each step, since an earlier hook in this loop may have destroyed or
        // disabled the component.
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        // A hook that throws is logged, and the remaining components still get the event.
        try {
            switch (hook) {
                case Hook::Enter:
                    c->OnPointerEnter(event);
                    break;
                case Hook::Exit:
                    c->OnPointerExit(event);
                    break;
                case Hook::Down:
                    c->OnPointerDown(event);
                    break;
                case Hook::Up:
                    c->OnPointerUp(event);
                    break;
                case Hook::Drag:
                    c->OnPointerDrag(event);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("{} on {}: pointer hook threw: {}", c->TypeName(), object->Path(), e.what());
        }
    }
}

}  // namespace engine
