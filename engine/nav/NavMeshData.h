#pragma once
// NavMeshData: the checks a navigation mesh tile passes before Detour reads it. Detour
// trusts its input: a count or an index out of range in a tile from disk is a read or a
// write out of bounds inside the library, and a bounding-volume tree that loops is a walk
// that never ends. So a tile from the cache is accepted only as this build bakes one:
// Detour's magic and version, one tile at the grid's origin, the walking agent and the
// voxel size of the settings, sections whose sizes add up to the data exactly, finite
// coordinates within the tile's bounds, every index within its section, and no off-mesh
// links. Used by NavWorld on what NavMeshCache loads.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "engine/nav/NavBuildSettings.h"

struct dtMeshHeader;

namespace engine {

class NavMeshData {
public:
    // Byte offsets of a tile's sections, as Detour lays them out from the header's counts;
    // `end` is the size the whole tile must have.
    struct Layout {
        std::size_t verts = 0, polys = 0, links = 0, detailMeshes = 0, detailVerts = 0,
                    detailTris = 0, bvTree = 0, offMeshCons = 0, end = 0;
    };
    // Nothing when a count is negative or the sizes would not fit in memory.
    static std::optional<Layout> LayoutOf(const dtMeshHeader& header);

    // True when Detour may be given `data`; otherwise `why` says what is wrong.
    static bool Check(std::span<const unsigned char> data, const NavBuildSettings& settings,
                      std::string& why);
};

}  // namespace engine
