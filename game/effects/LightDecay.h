#pragma once
// LightDecay: fades the light on its object out and then removes the object: every frame
// an intensity above 0.05 loses intensity x frame time / lightTime (an exponential fade
// with time constant lightTime, on game time, so it holds while the game is paused), and
// once it is below 0.05 the object is destroyed. A flash of a BoomBox's light template.
//
// Hooks: Update. Talks to the Light on its object.
#include "engine/core/Component.h"

namespace game {

class LightDecay : public engine::Component {
public:
    float lightTime = 0.5f;   // seconds
    float lightDecay = 0.0f;  // intensity taken this frame

    void Update() override;
};

}  // namespace game
