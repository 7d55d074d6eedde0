#pragma once
// ClearScene: a test tool of the range: a pointer released over its collider removes
// every box (objects tagged "box") and then every fragment ("shrapnel").
//
// Hooks: OnPointerEnter and OnPointerExit (whether the pointer is over it), OnPointerUp.
#include "engine/core/Component.h"

namespace game {

class ClearScene : public engine::Component {
public:
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    void RemoveOldObjects();

private:
    bool over_ = false;
};

}  // namespace game
