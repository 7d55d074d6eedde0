#pragma once
// TestWorld: a headless World for behaviour tests. Build objects, step frames with a
// chosen frame time, advance by seconds, and read captured log lines.
#include <functional>

#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 60.0f);

    engine::World& GetWorld() { return world_; }
    engine::World* operator->() { return &world_; }
    engine::LogCapture& Captured() { return log_; }

    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    void SetTimeScale(float scale) { world_.clock.SetTimeScale(scale); }

    void Step(int frames = 1);
    void Step(int frames, float frameTime);
    // Steps whole frames until at least `seconds` of real (unscaled) time have passed.
    void Advance(double seconds);
    // Steps until `done` holds or `maxSeconds` of real time pass; true if it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30.0);

    // Builds objects inside a batch, so fields set here are in place before OnCreate.
    void Build(const std::function<void(engine::World&)>& build);

private:
    engine::LogCapture log_;
    engine::World world_;
    float frameTime_;
};

}  // namespace testing_support
