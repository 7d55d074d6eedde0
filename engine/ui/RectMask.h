#pragma once
// RectMask: clips everything below its object to the object's rectangle, for drawing and
// for pointers alike (a scroll view's viewport). The object itself is not clipped.
//
// Hooks: OnEnable and OnDisable tell UiSystem that its canvas changed.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
