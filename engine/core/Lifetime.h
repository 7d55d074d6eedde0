#pragma once
// Lifetime: the base of scene objects and components: the slot its World gave it in the
// world's SlotTable. Handles copy this Id; when the World frees the object (at the end of
// the frame it was destroyed in) it frees the slot, and every Handle to it reads as empty.
// An object not yet in a world (a component before AddComponent attaches it) has the
// empty Id.
#include "engine/core/SlotTable.h"

namespace engine {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    SlotTable::Id SlotId() const { return slotId_; }

private:
    friend class World;
    SlotTable::Id slotId_;
};

}  // namespace engine
