#pragma once
// ColliderPointerRouter: turns the frame's pointers into the pointer hooks of the object
// under them (Component::OnPointerEnter, Exit, Down, Up, Drag), asking a PointerRaycaster
// which object that is. Owned by Input, which runs it after the interface layer.
//   Enter/Exit  when the object under a pointer changes (a hovering mouse or a held touch)
//   Down        on the object under a pointer that goes down
//   Drag        every frame the pointer stays down, to the object it went down on
//   Up          when it goes up, to the object it went down on, wherever it is released
// A pointer taken by the interface layer counts as over nothing.
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerState.h"

namespace engine {

class PointerRaycaster;
class World;

class ColliderPointerRouter {
public:
    void Route(World& world, PointerRaycaster* raycaster,
               const std::vector<PointerState>& pointers);
    // Drops every pointer (exits included), e.g. when the raycaster changes.
    void Reset(World& world);

private:
    struct Track {
        Handle<SceneObject> over;
        Handle<SceneObject> pressed;
        bool seen = false;
    };
    enum class Hook { Enter, Exit, Down, Up, Drag };

    static void Deliver(SceneObject* object, Hook hook, const PointerState& pointer);
    static void SetOver(Track& track, SceneObject* object, const PointerState& pointer);

    std::map<int, Track> tracks_;
};

}  // namespace engine
