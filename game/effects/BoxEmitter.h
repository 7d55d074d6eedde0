#pragma once
// BoxEmitter: a test tool of the range: pressed (a pointer going down on its collider), it
// drops a box of a random kind at a whole-metre offset from -4 to 3 on X and Z around
// `emitter`, turned by three random whole-degree angles.
//
// Hooks: OnPointerDown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class BoxEmitter : public engine::Component {
public:
    std::vector<std::string> boxes;  // templates
    engine::Handle<engine::SceneObject> emitter;

    void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace game
