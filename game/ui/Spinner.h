#pragma once
// Spinner: an object spun by dragging across it with the primary pointer button: while the
// button is held it turns about its own up axis by as much as the horizontal drag input
// changed; let go, it coasts on in the last direction, its step easing by 0.05 a frame
// toward 0.5 degrees and settling between 0.5 and 0.55 for ever. Steps are per frame.
// Hook: Update. Reads Input ("Mouse X", mouse button 0).
#include "engine/core/Component.h"

namespace game {

class Spinner : public engine::Component {
public:
    float f_lastX = 0.0f;  // the last frame's horizontal drag input, negated
    float f_difX = 0.5f;   // this frame's step, degrees
    int i_direction = 1;   // 1 or -1

    static constexpr float kCoast = 0.5f;
    static constexpr float kEase = 0.05f;

    void Update() override;
};

}  // namespace game
