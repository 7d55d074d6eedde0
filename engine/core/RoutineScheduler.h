#pragma once
// RoutineScheduler: owns the frames of every running routine and resumes them at the two
// routine points of the frame (after the every-frame hooks; at the end of the frame).
// Routines resume in the order they were started. A stopped routine never resumes again;
// its frame is freed at once between passes, at the end of the pass inside one, or when
// it reaches its next wait if it stopped itself.
#include <cstddef>
#include <cstdint>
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
    void Run(RoutineState& state, std::int64_t frame);
    void Halt(RoutineEntry& entry);
    // Halts the owner's routines that `match` accepts; one pass, compacted after.
    template <class Match>
    void HaltOwned(Component* owner, Match match);
    void Free(RoutineEntry& entry);
    void Compact();
    bool Due(const RoutineState& state) const;

    const Clock& clock_;
    // In start order, side by side: the passes walk only the states (inside the frames);
    // the entries are for handles, names and owners. A state stays valid until Compact.
    std::vector<RoutineState*> states_;
    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    std::vector<RoutineEntry*> endOfFrame_;  // in the order they began waiting
    bool endPass_ = false;
    int passDepth_ = 0;
    bool freed_ = false;  // something to compact
};

}  // namespace engine
