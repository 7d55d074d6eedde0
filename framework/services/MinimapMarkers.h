#pragma once
// MinimapMarkers: the world's live minimap markers, one list per World (an EngineSystem,
// added on first use). A MinimapMarker joins in OnEnable and leaves in OnDisable, so the
// minimap and anyone else who walks the markers every frame reads this list instead of
// searching the world. Order is not kept: a marker leaving takes the last one's place.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class World;
}

namespace framework {

class MinimapMarker;

class MinimapMarkers : public engine::EngineSystem {
public:
    // The world's list, added on first use.
    static MinimapMarkers& Of(engine::World& world);
    // The world's list, or nullptr when no marker was ever enabled.
    static MinimapMarkers* Find(const engine::World& world);

    // Every enabled marker on an active object (removed or hidden ones too: see Shown()).
    std::span<MinimapMarker* const> All() const { return markers_; }

    void Add(MinimapMarker& marker);
    void Remove(MinimapMarker& marker);
    void Shutdown(engine::World&) override;

private:
    std::vector<MinimapMarker*> markers_;
};

}  // namespace framework
