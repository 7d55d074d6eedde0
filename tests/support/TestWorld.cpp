/*
 * Drives the world's frames for tests. Advance and StepUntil measure progress on the world's
 * real-time clock, so a time scale of zero does not stall them.
 */
#include "tests/support/TestWorld.h"

namespace testing_support {

TestWorld::TestWorld(float frameTime) : frameTime_(frameTime) {}

void TestWorld::Step(int frames) {
    Step(frames, frameTime_);
}

void TestWorld::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) world_.Step(frameTime);
}

// At 1/60, Advance(1.0) aims for 0.9917 s: 59 frames reach 0.9833, so a 60th runs and no 61st.
void TestWorld::Advance(double seconds) {
    // Half a frame of slack: float frame times do not add up exactly.
    const double end = world_.clock.RealTime() + seconds - 0.5 * frameTime_;
    while (world_.clock.RealTime() < end) world_.Step(frameTime_);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = world_.clock.RealTime() + maxSeconds;
    // Tested before the first step and again after the last, so a condition that already holds
    // costs no frame.
    while (!done()) {
        if (world_.clock.RealTime() >= end) return false;
        world_.Step(frameTime_);
    }
    return true;
}

void TestWorld::Build(const std::function<void(engine::World&)>& build) {
    engine::World::Batch batch(world_);
    build(world_);
}

}  // namespace testing_support
