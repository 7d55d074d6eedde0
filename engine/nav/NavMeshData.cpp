/*
 * Validates a Detour tile held as plain bytes, without changing it. Check copies out the header,
 * compares it with the settings, and has LayoutOf turn its counts into section offsets. Only when
 * those add up to the size of the data does it go through the vertices, polygons, detail triangles
 * and tree nodes. The order is needed: each step relies on ranges proved by the earlier ones. The
 * first failure ends the check with a reason.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// No tile of ours comes near this; Detour's own limit on polygons per tile is 2^22.
constexpr std::int64_t kMaxCount = 1 << 22;

// Rounds up to a multiple of 4, as Detour pads its sections: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

// The i-th element of a section, copied out: cache data need not be aligned for it.
template <class T>
T At(std::span<const unsigned char> data, std::size_t section, std::size_t i) {
    T value;
    std::memcpy(&value, data.data() + section + i * sizeof(T), sizeof(T));
    return value;
}

bool Finite(const float* v, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// Inside the tile's bounds, with room for rounding.
bool Within(const float* p, const dtMeshHeader& h) {
    for (int axis = 0; axis < 3; ++axis) {
        // The slack grows with the tile: an axis 99 m long allows 0.1 m. The comparison below is
        // negated so that NaN counts as outside.
        const float slack = 1e-3f * (1.0f + h.bmax[axis] - h.bmin[axis]);
        if (!(p[axis] >= h.bmin[axis] - slack && p[axis] <= h.bmax[axis] + slack)) return false;
    }
    return true;
}

}  // namespace

std::optional<NavMeshData::Layout> NavMeshData::LayoutOf(const dtMeshHeader& h) {
    // Must come before the sizes are computed: a negative count cast to size_t would become
    // enormous. The upper bound, about 33.5 million, keeps the products and their sum well within
    // 64 bits.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                      h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0 || count > kMaxCount * 8) return std::nullopt;
    }
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    Layout l;
    // Each offset is the previous one plus the padded size of the previous section, so the order
    // of these lines is the order in the tile. With 4 vertices of 12 bytes, polys starts 48 bytes
    // after verts.
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(sizeof(float) * 3 * n(h.vertCount));
    l.links = l.polys + Align4(sizeof(dtPoly) * n(h.polyCount));
    l.detailMeshes = l.links + Align4(sizeof(dtLink) * n(h.maxLinkCount));
    l.detailVerts = l.detailMeshes + Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    l.detailTris = l.detailVerts + Align4(sizeof(float) * 3 * n(h.detailVertCount));
    l.bvTree = l.detailTris + Align4(4 * n(h.detailTriCount));
    l.offMeshCons = l.bvTree + Align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    l.end = l.offMeshCons + Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    return l;
}

bool NavMeshData::Check(std::span<const unsigned char> data, const NavBuildSettings& settings,
                        std::string& why) {
    const auto fail = [&](std::string what) {
        why = std::move(what);
        return false;
    };
    if (data.size() < sizeof(dtMeshHeader)) return fail("shorter than a tile header");
    dtMeshHeader h;
    // Copied rather than cast, since the bytes need not be aligned for the struct.
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return fail("not a Detour tile of version " + std::to_string(DT_NAVMESH_VERSION));
    if (h.x != 0 || h.y != 0 || h.layer != 0) return fail("not the one tile at the origin");
    // Exact comparison of floats is intended. The baker passes the settings through unchanged and
    // Detour computes the factor as 1 / cs in the same way, so a matching tile has equal values.
    if (h.walkableHeight != settings.agentHeight || h.walkableRadius != settings.agentRadius ||
        h.walkableClimb != settings.agentClimb || h.bvQuantFactor != 1.0f / settings.cellSize)
        return fail("baked for another agent or voxel size");
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !(h.bmin[0] <= h.bmax[0]) ||
        !(h.bmin[1] <= h.bmax[1]) || !(h.bmin[2] <= h.bmax[2]))
        return fail("its bounds are not a box");

    const std::optional<Layout> layout = LayoutOf(h);
    if (!layout) return fail("a count is out of range");
    // From here on, an index below its section's count is known to lie inside the data, which is
    // what lets At read without a check of its own.
    if (layout->end != data.size())
        return fail("its counts add up to " + std::to_string(layout->end) + " bytes, not " +
                    std::to_string(data.size()));
    if (h.polyCount < 1 || h.polyCount > kMaxCount || h.vertCount < 3 || h.maxLinkCount < 1)
        return fail("a count is out of range");
    // This build bakes no off-mesh links: every polygon is ground with a detail mesh.
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount || h.detailMeshCount != h.polyCount)
        return fail("its off-mesh links or detail meshes do not match its polygons");

    for (int i = 0; i < h.vertCount; ++i) {
        const auto v = At<std::array<float, 3>>(data, layout->verts, static_cast<std::size_t>(i));
        if (!Finite(v.data(), 3) || !Within(v.data(), h))
            return fail("vertex " + std::to_string(i) + " is outside the tile");
    }
    for (int i = 0; i < h.detailVertCount; ++i) {
        const auto v =
            At<std::array<float, 3>>(data, layout->detailVerts, static_cast<std::size_t>(i));
        if (!Finite(v.data(), 3) || !Within(v.data(), h))
            return fail("detail vertex " + std::to_string(i) + " is outside the tile");
    }

    for (int i = 0; i < h.polyCount; ++i) {
        const std::string name = "polygon " + std::to_string(i);
        const auto poly = At<dtPoly>(data, layout->polys, static_cast<std::size_t>(i));
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
            poly.vertCount > DT_VERTS_PER_POLYGON)
            return fail(name + " is not a ground polygon of 3 to 6 corners");
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return fail(name + " has a corner out of range");
            // Neighbours are stored plus one, with 0 for an edge that has none. In a tile of 10
            // polygons the value 10 means polygon 9 and is valid, while 11 is refused. DT_EXT_LINK
            // marks an edge on the tile border, where the rest is not a polygon index.
            const unsigned short nei = poly.neis[j];
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount)
                return fail(name + " has a neighbour out of range");
        }
        const auto detail =
            At<dtPolyDetail>(data, layout->detailMeshes, static_cast<std::size_t>(i));
        // Added in 64 bits because a base near the 32-bit maximum would wrap around to a small sum
        // and pass.
        if (std::uint64_t{detail.vertBase} + detail.vertCount >
                static_cast<std::uint64_t>(h.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount >
                static_cast<std::uint64_t>(h.detailTriCount))
            return fail(name + " has a detail mesh out of range");
        // Detour finds the nearest point of a polygon on the boundary edges of its detail
        // triangles and reads through a null pointer when there are none.
        const int corners = poly.vertCount + detail.vertCount;
        bool boundary = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const auto tri = At<std::array<unsigned char, 4>>(
                data, layout->detailTris,
                std::size_t{detail.triBase} + static_cast<std::size_t>(t));
            // Indices below the polygon's corner count mean its corners, and the rest its own
            // detail vertices. With 4 corners and 2 detail vertices, 0 to 5 are valid and 4 is the
            // first detail vertex. Repeated indices are refused because such a triangle has no
            // area.
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners || tri[0] == tri[1] ||
                tri[1] == tri[2] || tri[0] == tri[2])
                return fail(name + " has a detail triangle out of range");
            // The fourth byte holds two flag bits for each edge, lowest edge first. A value of 4
            // has bit 2 set, which marks edge 1 as boundary.
            for (int edge = 0; edge < 3; ++edge)
                boundary = boundary || ((tri[3] >> (2 * edge)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        }
        if (!boundary) return fail(name + " has no boundary edge in its detail mesh");
    }

    // The tree is walked in order: a leaf names a polygon, an escape jumps forward within it.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        const auto node = At<dtBVNode>(data, layout->bvTree, static_cast<std::size_t>(i));
        // A negative value is an escape: its magnitude is how many nodes to skip. Node 3 holding
        // -4 leads to node 7. Landing exactly on the node count is allowed and ends the walk.
        // Since an escape is at least 1, the walk moves forward and must finish. The subtraction
        // is in 64 bits because negating the smallest int would overflow.
        const bool leaf = node.i >= 0;
        if (leaf ? node.i >= h.polyCount : std::int64_t{i} - node.i > h.bvNodeCount)
            return fail("bounding-volume node " + std::to_string(i) + " is out of range");
    }
    return true;
}

}  // namespace engine
