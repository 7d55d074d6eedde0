#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    realTime_ += unscaledDelta;
    deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
    gameTime_ += deltaTime_;
    // Same weight a typical engine uses: settles within ~10 frames.
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
}

bool Clock::NextPhysicsStep() {
    // A small tolerance so 50 frames of 0.02 s give exactly 50 steps despite rounding.
    if (fixedTime_ + fixedDeltaTime_ > gameTime_ + 1e-7) {
        inPhysicsStep_ = false;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    inPhysicsStep_ = true;
    return true;
}

}  // namespace engine
