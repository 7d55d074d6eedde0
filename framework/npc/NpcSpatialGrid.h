#pragma once
// NpcSpatialGrid: a uniform grid over the ground plane (x, z) that bins ids by position, so
// the roster finds the agents near a point without walking all of them. The roster refills
// it once per frame; cells keep their storage between refills, so a steady crowd costs no
// allocation. Heights are ignored: a cell holds everything above and below it.
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>
#include <vector>

namespace framework {

class NpcSpatialGrid {
public:
    explicit NpcSpatialGrid(float cellSize = 16.0f) : cellSize_(cellSize) {}

    float CellSize() const { return cellSize_; }
    // Empties every cell (their storage is kept).
    void Clear();
    void Insert(int id, glm::vec3 position);

    // Cells at Chebyshev ring distance `ring` around the cell of `centre`: ring 0 is that
    // cell, ring 1 the eight around it, and so on. Every point of ring r + 1 lies at least
    // r cell sizes from `centre` on the ground, which bounds a nearest-first search.
    template <class F>
    void ForEachInRing(glm::vec3 centre, int ring, F&& visit) const {
        const int cx = CellOf(centre.x), cz = CellOf(centre.z);
        for (int dz = -ring; dz <= ring; ++dz) {
            const bool edgeRow = dz == -ring || dz == ring;
            for (int dx = -ring; dx <= ring; dx += (edgeRow || dx == ring) ? 1 : 2 * ring) {
                auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (int id : it->second) visit(id);
            }
        }
    }
    // Rings needed to cover every point within `radius` of a point on the ground.
    int RingsFor(float radius) const;

private:
    int CellOf(float coordinate) const;
    static std::uint64_t Key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }

    float cellSize_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

}  // namespace framework
