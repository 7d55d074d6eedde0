#pragma once
// RoutineScheduler: owns the frames of every running routine and resumes them at the two
// routine points of the frame (after the every-frame hooks; at the end of the frame).
// Routines resume in the order they were started; one started during a frame, before the
// routines point, first resumes in the next frame, so every wait lasts at least until the
// next pass of its point of the frame. A stopped routine never resumes again: its handle
// reads as not running at once, and its frame is freed at once between passes, or when
// the pass or start it was stopped in ends (a routine that stops itself runs on to its
// next wait first). Records, names and frames are reused, so starting and stopping
// routines allocates nothing in steady play, and stopping by name looks only at the
// owner's routines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SlotTable.h"

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
public:
    RoutineScheduler(const Clock& clock, SlotTable& slots) : clock_(clock), slots_(slots) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, std::string_view name, Routine routine);
    void Stop(Component* owner, std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;

    void ResumeDue();
    void ResumeEndOfFrame();

    std::size_t Count() const { return live_; }
    const Clock& GetClock() const { return clock_; }
    // Called by Wait::EndOfFrame(): the end-of-frame pass walks only these. A wait begun
    // inside that pass means the end of the next frame.
    void WaitForEndOfFrame(RoutineEntry* entry) { endOfFrame_.push_back(entry); }
    // Called when a routine finishes or throws: its record goes now, its frame at the
    // next compaction.
    void Finish(RoutineEntry& entry);

private:
    // Halts the owner's routines that `match` accepts.
    template <class Match>
    void HaltOwned(Component* owner, Match match);
    bool Due(const RoutineState& state) const;
    void Link(RoutineEntry& entry);
    void Unlink(RoutineEntry& entry);
    // Ends a run, pass or halt: frees the frames of routines that ended inside it.
    void Leave();
    void DestroyFrame(RoutineEntry& entry);
    // Drops ended routines from the lists and recycles their records; after a pass.
    void Compact();

    const Clock& clock_;
    SlotTable& slots_;
    // In start order, side by side: the passes walk only the states (inside the frames);
    // the entries are for handles, names and owners. The state of an ended routine whose
    // frame is gone is `dead_` until Compact drops it.
    std::vector<RoutineState*> states_;
    std::vector<RoutineEntry*> entries_;
    RoutineState dead_;
    // Routines started in frame `markFrame_` before its routines point sit from `mark_` on.
    std::int64_t markFrame_ = -1;
    std::size_t mark_ = 0;
    std::vector<RoutineEntry*> endOfFrame_;  // in the order they began waiting
    std::vector<RoutineEntry*> endOfFrameRunning_;
    std::vector<std::unique_ptr<RoutineEntry>> records_;  // owns every entry
    std::vector<RoutineEntry*> spare_;                    // entries free for reuse
    std::vector<RoutineEntry*> ended_;  // ended inside a run or pass; frames go on Leave
    std::size_t live_ = 0;
    int passDepth_ = 0;  // inside a run, pass or halt: frames are freed when it ends
    bool holes_ = false;
};

}  // namespace engine
