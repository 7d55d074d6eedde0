#pragma once
// SlotTable: one world's slots. Every scene object, component and started routine of a
// World holds one while it lives; handles name it by an Id (an index and a generation)
// and read through here, never through the target. Freeing a slot bumps its generation,
// so every Id taken before reads as empty from then on; freed slots are reused, so
// lifetime tracking allocates nothing per object.
//
// Handles carry no world pointer, so each live table takes one of 255 places in a
// process-wide list, and the place is part of the Id's index: an Id of one world never
// resolves in another. A place reused by a later world starts its generations past every
// generation the earlier one gave out, so its Ids stay empty too. Tables are created,
// used and destroyed on one thread per world; only taking and leaving a place is locked.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SlotTable {
public:
    struct Id {
        std::uint32_t index = 0;  // table place (high 8 bits, from 1) and slot (low 24)
        std::uint32_t generation = 0;
        friend bool operator==(Id, Id) = default;
    };

    SlotTable();
    ~SlotTable();
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;

    // A slot holding `target` until Free.
    Id Take(void* target);
    // Frees the slot of a live Id; any other Id is ignored.
    void Free(Id id);
    std::size_t LiveCount() const { return live_; }

    // The target of a live Id of any table, else nullptr.
    static void* Resolve(Id id) {
        const SlotTable* table = places_[id.index >> kSlotBits];
        if (!table) return nullptr;
        const std::uint32_t slot = id.index & kSlotMask;
        if (slot >= table->slots_.size()) return nullptr;
        const Slot& s = table->slots_[slot];
        return s.generation == id.generation ? s.target : nullptr;
    }

private:
    static constexpr int kSlotBits = 24;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static constexpr std::size_t kPlaces = 256;  // place 0 is never taken: the empty Id

    struct Slot {
        void* target = nullptr;  // nullptr while free
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;  // slot + 1 of the next free one; 0 ends the list
    };

    std::vector<Slot> slots_;
    std::uint32_t place_ = 0;
    std::uint32_t firstFree_ = 0;  // slot + 1
    std::uint32_t base_ = 0;       // first generation of a new slot
    std::uint32_t highest_ = 0;    // highest generation given out
    std::size_t live_ = 0;

    static inline const SlotTable* places_[kPlaces] = {};
    static inline std::uint32_t nextBase_[kPlaces] = {};
};

}  // namespace engine
