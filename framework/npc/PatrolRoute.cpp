/*
 * Fills the waypoint list from the route's children at creation if it is empty, then answers
 * lookups by index, where a waypoint being destroyed counts as missing, and by object.
 */
#include "framework/npc/PatrolRoute.h"

#include "engine/core/SceneObject.h"

namespace framework {

void PatrolRoute::OnCreate() {
    if (!waypoints.empty()) return;
    for (engine::SceneObject* child : Object().Children()) waypoints.emplace_back(child);
}

engine::SceneObject* PatrolRoute::Waypoint(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    engine::SceneObject* w = waypoints[static_cast<std::size_t>(index)].Get();
    return w && !w->IsDestroying() ? w : nullptr;
}

int PatrolRoute::IndexOf(const engine::SceneObject* waypoint) const {
    for (int i = 0; i < Count(); ++i) {
        // The null test keeps a null argument from matching an empty handle.
        if (waypoint && waypoints[static_cast<std::size_t>(i)].Get() == waypoint) return i;
    }
    return -1;
}

}  // namespace framework
