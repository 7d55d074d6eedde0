#pragma once
// FPSDisplay: the frame time and frame rate in the upper left corner, in dark blue text
// two hundredths of the screen's height tall. The frame time is smoothed exponentially
// from the unscaled frame time, so a paused game still shows its real rate.
//
// Hooks: Update (smoothing), OnGui (the label). Talks to the UiSystem's immediate-mode GUI.
#include <string>

#include "engine/core/Component.h"

namespace game {

class FPSDisplay : public engine::Component {
public:
    float deltaTime = 0.0f;  // smoothed frame time, seconds

    static constexpr float kSmoothing = 0.1f;

    void Update() override;
    void OnGui() override;

    // "16.7 ms (60 fps)" for the smoothed frame time `seconds`.
    static std::string Format(float seconds);
};

}  // namespace game
