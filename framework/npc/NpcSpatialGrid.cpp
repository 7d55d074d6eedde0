#include "framework/npc/NpcSpatialGrid.h"

#include <cmath>

namespace framework {

void NpcSpatialGrid::Clear() {
    for (auto& [key, ids] : cells_) ids.clear();
}

void NpcSpatialGrid::Insert(int id, glm::vec3 position) {
    cells_[Key(CellOf(position.x), CellOf(position.z))].push_back(id);
}

int NpcSpatialGrid::RingsFor(float radius) const {
    if (!(radius > 0.0f)) return 0;
    // A point anywhere in the centre cell reaches `radius` into at most this many rings.
    const float rings = std::ceil(radius / cellSize_);
    return rings > 1e6f ? 1000000 : static_cast<int>(rings);
}

int NpcSpatialGrid::CellOf(float coordinate) const {
    return static_cast<int>(std::floor(coordinate / cellSize_));
}

}  // namespace framework
