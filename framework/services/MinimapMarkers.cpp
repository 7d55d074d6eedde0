/*
 * Keeps the world's enabled markers in an unordered vector; each marker stores its own index, so
 * joining and leaving need no search.
 */
#include "framework/services/MinimapMarkers.h"

#include "engine/core/World.h"
#include "framework/services/MinimapMarker.h"

namespace framework {

MinimapMarkers& MinimapMarkers::Of(engine::World& world) {
    if (MinimapMarkers* markers = world.System<MinimapMarkers>()) return *markers;
    return world.AddSystem<MinimapMarkers>();
}

MinimapMarkers* MinimapMarkers::Find(const engine::World& world) {
    return world.System<MinimapMarkers>();
}

void MinimapMarkers::Add(MinimapMarker& marker) {
    if (marker.listIndex_ >= 0) return;
    marker.listIndex_ = static_cast<int>(markers_.size());
    markers_.push_back(&marker);
}

void MinimapMarkers::Remove(MinimapMarker& marker) {
    const int i = marker.listIndex_;
    if (i < 0 || i >= static_cast<int>(markers_.size()) ||
        markers_[static_cast<std::size_t>(i)] != &marker)
        return;
    // The last marker fills the gap: removing A from [A, B, C] gives [C, B], with C at 0. The -1
    // is written last because a marker that is itself the last one has just been given i again.
    MinimapMarker* last = markers_.back();
    markers_[static_cast<std::size_t>(i)] = last;
    last->listIndex_ = i;
    markers_.pop_back();
    marker.listIndex_ = -1;
}

void MinimapMarkers::Shutdown(engine::World&) {
    for (MinimapMarker* marker : markers_) marker->listIndex_ = -1;
    markers_.clear();
}

}  // namespace framework
