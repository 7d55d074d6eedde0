#pragma once
// Clock: the frame's view of time. The frame loop advances it once per frame by the
// unscaled frame time it is given (measured in window mode, fixed in headless runs, so a
// seeded headless run is reproducible). Game time is scaled by the time scale: at 0 it
// stops, and so do physics steps and game-time waits. Units are seconds.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Game time since start (scaled).
    double GameTime() const { return gameTime_; }
    // This frame's game time step; inside a physics step, the physics step length.
    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float SmoothDeltaTime() const { return smoothDeltaTime_; }
    // Real seconds since start; virtual in headless runs.
    double RealTime() const { return realTime_; }
    double TimeSinceLevelLoad() const { return gameTime_ - levelLoadTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0001f ? step : 0.0001f; }
    double FixedTime() const { return fixedTime_; }

    // A long hitch (a debugger break, a slow load) counts as at most this much game time.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // Frame loop only.
    void BeginFrame(float unscaledDelta);
    bool NextPhysicsStep();  // true while another fixed step is due; advances fixed time
    void EndPhysicsSteps() { inPhysicsStep_ = false; }
    void MarkLevelLoad() { levelLoadTime_ = gameTime_; }

private:
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double fixedTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 0.3333333f;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
