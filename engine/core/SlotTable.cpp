/*
 * Hands out slots from a vector, reusing freed ones through a list threaded through the slots
 * themselves. Free bumps a slot's generation, and a dying table leaves the next one in its place a
 * higher starting generation.
 */
#include "engine/core/SlotTable.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex& PlacesMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

SlotTable::SlotTable() {
    std::lock_guard lock(PlacesMutex());
    for (std::uint32_t p = 1; p < kPlaces; ++p) {
        if (places_[p]) continue;
        places_[p] = this;
        place_ = p;
        base_ = nextBase_[p];
        highest_ = base_;
        return;
    }
    // More live worlds than places: nothing can go on safely.
    Log::Error("more than {} worlds alive at once", kPlaces - 1);
    std::abort();
}

SlotTable::~SlotTable() {
    std::lock_guard lock(PlacesMutex());
    places_[place_] = nullptr;
    // If the highest generation reached was 2, the next table here starts its slots at 3.
    nextBase_[place_] = highest_ + 1;
}

SlotTable::Id SlotTable::Take(void* target) {
    std::uint32_t slot;
    // Links hold slot + 1 so that 0 can end the list: a firstFree_ of 5 means slot 4.
    if (firstFree_ != 0) {
        slot = firstFree_ - 1;
        firstFree_ = slots_[slot].nextFree;
    } else {
        if (slots_.size() > kSlotMask) {
            Log::Error("a world ran out of its {} slots", kSlotMask + 1);
            std::abort();
        }
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{nullptr, base_, 0});
    }
    Slot& s = slots_[slot];
    s.target = target;
    s.nextFree = 0;
    ++live_;
    return Id{(place_ << kSlotBits) | slot, s.generation};
}

void SlotTable::Free(Id id) {
    if ((id.index >> kSlotBits) != place_) return;
    const std::uint32_t slot = id.index & kSlotMask;
    if (slot >= slots_.size()) return;
    Slot& s = slots_[slot];
    // A second Free of the same Id stops here, so a slot cannot enter the free list twice.
    if (!s.target || s.generation != id.generation) return;
    s.target = nullptr;
    ++s.generation;
    if (s.generation > highest_) highest_ = s.generation;
    s.nextFree = firstFree_;
    firstFree_ = slot + 1;
    --live_;
}

}  // namespace engine
