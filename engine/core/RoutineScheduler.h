#pragma once
// RoutineScheduler: owns the frames of every running routine and resumes them at the two
// routine points of the frame (after the every-frame hooks; at the end of the frame).
// Routines resume in the order they were started. A stopped routine's frame is freed at
// once when it is suspended, or as soon as it reaches its next wait when it stopped itself.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, std::string name, Routine routine);
    void Stop(Component* owner, std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;

    void ResumeDue();
    void ResumeEndOfFrame();

    std::size_t Count() const;
    const Clock& GetClock() const { return clock_; }
    bool InEndOfFramePass() const { return endPass_; }
    // Called by Wait::EndOfFrame(): the end-of-frame pass walks only these. A wait begun
    // inside that pass means the end of the next frame.
    void WaitForEndOfFrame(RoutineEntry* entry);

private:
    void Run(RoutineEntry& entry);
    void Halt(RoutineEntry& entry);
    void Free(RoutineEntry& entry);
    void Compact();
    bool Due(const RoutineEntry& entry) const;

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    std::vector<RoutineEntry*> endOfFrame_;  // in the order they began waiting
    bool endPass_ = false;
    int passDepth_ = 0;
    bool freed_ = false;  // something to compact
};

}  // namespace engine
