#pragma once
// PatrolRoute: an ordered list of waypoints an agent walks. The list is set by the level;
// when it is empty the route's own children, in order, are its waypoints.
//
// Hooks: OnCreate (takes the children when no list was given).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace framework {

class PatrolRoute : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> waypoints;

    void OnCreate() override;

    int Count() const { return static_cast<int>(waypoints.size()); }
    // The waypoint at a 0-based index; nullptr when out of range or gone.
    engine::SceneObject* Waypoint(int index) const;
    // The 0-based index of `waypoint`, or -1.
    int IndexOf(const engine::SceneObject* waypoint) const;
};

}  // namespace framework
