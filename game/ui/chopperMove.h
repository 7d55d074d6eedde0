#pragma once
// chopperMove: flies its object toward a target object at moveSpeed units a second, every
// frame, never past it: it stops on the target and follows it when the target moves.
// Follows game time. Hook: Update.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class chopperMove : public engine::Component {
public:
    engine::Handle<engine::SceneObject> MoveTowards;  // editor: the target
    float moveSpeed = 0.0f;                           // editor

    void Update() override;
};

}  // namespace game
