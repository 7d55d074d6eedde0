/*
 * Runs the Recast pipeline from triangles to one block of Detour tile data. Bake turns the
 * settings into cell counts, marks the triangles that are flat enough to walk on, and has
 * Rasterize write them into a heightfield. Each later stage reads the result of the one before, so
 * their order is fixed. A failing stage sets the error text and returns an empty vector, and the
 * owning pointers free whatever was allocated so far.
 */
#include "engine/nav/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "engine/nav/NavGeometry.h"

namespace engine {

namespace {

// Owning pointers for Recast's C-style objects.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeRecast>;

// Detour query filters test polygon flags, and a polygon with no flag set is refused by the
// default filter.
constexpr unsigned short kWalkableFlag = 1;

// Recast sees surfaces only: the inside of a closed box is empty space to it, so a big
// enough box would have a walkable floor inside. Solid parts are therefore rasterised on
// their own and each column they cover is filled from their lowest to their highest
// point, keeping the area of the top.
bool Rasterize(rcContext& ctx, const NavGeometry& g, const std::vector<unsigned char>& areas,
               const rcConfig& cfg, rcHeightfield& solid) {
    const float* verts = g.vertices.data();
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    // Triangles of parts that are not solid are gathered here and rasterised in one call at the
    // end, straight into the main heightfield.
    std::vector<int> surfaceTris;
    std::vector<unsigned char> surfaceAreas;
    for (const NavGeometry::Part& part : g.parts) {
        const int* tris = &g.triangles[static_cast<std::size_t>(part.firstTriangle) * 3];
        const unsigned char* partAreas = &areas[static_cast<std::size_t>(part.firstTriangle)];
        if (!part.solid) {
            surfaceTris.insert(surfaceTris.end(), tris, tris + part.triangleCount * 3);
            surfaceAreas.insert(surfaceAreas.end(), partAreas, partAreas + part.triangleCount);
            continue;
        }
        if (part.triangleCount == 0) continue;
        // The part's footprint in whole cells of the main heightfield.
        float lo[3] = {verts[tris[0] * 3], verts[tris[0] * 3 + 1], verts[tris[0] * 3 + 2]};
        // Starting both bounds from a real vertex of the part keeps them valid wherever the part
        // lies; starting from zero would stretch them to the origin.
        float hi[3] = {lo[0], lo[1], lo[2]};
        for (int i = 0; i < part.triangleCount * 3; ++i) {
            rcVmin(lo, &verts[tris[i] * 3]);
            rcVmax(hi, &verts[tris[i] * 3]);
        }
        // The low side rounds down and the high side rounds up, so partly covered cells are
        // included. With the grid starting at 0 and 0.2 m cells, a box from 1.1 to 1.9 m gives x0
        // = 5 and x1 = 10, six columns. The clamp matters at the far edge of the level, where
        // rounding up gives the grid width itself, one past the last column.
        const int x0 =
            rcClamp(static_cast<int>(std::floor((lo[0] - cfg.bmin[0]) / cfg.cs)), 0, cfg.width - 1);
        const int z0 = rcClamp(static_cast<int>(std::floor((lo[2] - cfg.bmin[2]) / cfg.cs)), 0,
                               cfg.height - 1);
        const int x1 =
            rcClamp(static_cast<int>(std::ceil((hi[0] - cfg.bmin[0]) / cfg.cs)), 0, cfg.width - 1);
        const int z1 =
            rcClamp(static_cast<int>(std::ceil((hi[2] - cfg.bmin[2]) / cfg.cs)), 0, cfg.height - 1);
        const int w = x1 - x0 + 1, h = z1 - z0 + 1;
        // The small grid starts on a cell border of the main one and shares its floor height. Its
        // column x is therefore column x0 + x there, and its span heights can be copied without
        // conversion.
        float bmin[3] = {cfg.bmin[0] + x0 * cfg.cs, cfg.bmin[1], cfg.bmin[2] + z0 * cfg.cs};
        float bmax[3] = {bmin[0] + w * cfg.cs, cfg.bmax[1], bmin[2] + h * cfg.cs};
        Owned<rcHeightfield> own(rcAllocHeightfield());
        if (!own || !rcCreateHeightfield(&ctx, *own, w, h, bmin, bmax, cfg.cs, cfg.ch))
            return false;
        if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, partAreas, part.triangleCount, *own,
                                  cfg.walkableClimb))
            return false;
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                const rcSpan* s = own->spans[x + z * w];
                if (!s) continue;
                // Spans in a column are linked from lowest to highest, so the last one is the top.
                // A hollow box with spans 0 to 1 and 19 to 20 becomes one span from 0 to 20. A
                // column with a single span is copied as it is.
                const rcSpan* top = s;
                while (top->next) top = top->next;
                if (!rcAddSpan(&ctx, solid, x0 + x, z0 + z, static_cast<unsigned short>(s->smin),
                               static_cast<unsigned short>(top->smax),
                               static_cast<unsigned char>(top->area), cfg.walkableClimb))
                    return false;
            }
        }
    }
    return surfaceTris.empty() ||
           rcRasterizeTriangles(&ctx, verts, nverts, surfaceTris.data(), surfaceAreas.data(),
                                static_cast<int>(surfaceAreas.size()), solid, cfg.walkableClimb);
}

}  // namespace

std::vector<unsigned char> NavMeshBaker::Bake(const NavGeometry& geometry,
                                              const NavBuildSettings& s, std::string& error) {
    // Without vertices there would be no bounds to compute below.
    if (geometry.Empty()) {
        error = "no level geometry to bake";
        return {};
    }
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes. A radius of
    // zero is accepted and means no erosion.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0) {
        error = "cell size, cell height and agent height must be positive";
        return {};
    }
    // False turns off Recast's logging and timers; failures are reported through the error text
    // instead.
    rcContext ctx(false);
    const float* verts = geometry.vertices.data();
    const int nverts = static_cast<int>(geometry.vertices.size() / 3);
    const int* tris = geometry.triangles.data();
    const int ntris = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // From here on these lengths are counts of cells. Height and radius round up and climb rounds
    // down, so rounding never lets the agent go where it would not fit. The defaults give 18, 4
    // and 2; a radius of 0.5 m with 0.2 m cells would give 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Longest contour edge along a border, 12 m expressed in cells: 60 at the default cell size.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area in cells, so its size on the ground follows cellSize: 64 cells of 0.2 m are 2.56
    // square metres.
    cfg.minRegionArea = 8 * 8;      // islands smaller than this many cells are dropped
    cfg.mergeRegionArea = 20 * 20;  // regions smaller than this merge into neighbours
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as long long because the product of two ints could overflow before the
    // comparison. The limit equals a grid of 8192 by 8192 cells, about 1.6 km on a side at 0.2 m.
    if (cfg.width <= 0 || cfg.height <= 0 ||
        static_cast<long long>(cfg.width) * cfg.height > 64ll * 1024 * 1024) {
        error = "the level is too large for its cell size";
        return {};
    }

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "out of memory for the heightfield";
        return {};
    }
    // Every triangle starts as not walkable, and the marking only changes those within the slope
    // limit. Steeper ones are still rasterised, so walls block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!Rasterize(ctx, geometry, areas, cfg, *solid)) {
        error = "rasterising the triangles failed";
        return {};
    }
    // The order matters. The first filter makes low obstacles such as kerbs walkable; the other
    // two only take walkability away, at ledges and under low ceilings. Run last, the first could
    // give back what they removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "building the compact heightfield failed";
        return {};
    }
    // The compact heightfield holds all that the later stages need, so the larger one is released
    // early to lower peak memory.
    solid.reset();
    // Erosion comes first so that the distance field and the regions see the area already shrunk
    // by the agent radius. Region building reads the distance field. The border size is 0 because
    // a single tile has no neighbours to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building walkable regions failed";
        return {};
    }
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "building contours failed";
        return {};
    }
    Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
        error = "building polygons failed (too many vertices?)";
        return {};
    }
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = "building the detail mesh failed";
        return {};
    }
    // Checked here to give a clear message, since Detour refuses a tile without polygons and would
    // only report a general failure.
    if (mesh->npolys == 0) {
        error = "no walkable surface";
        return {};
    }
    // Recast leaves the flags at zero for the caller to fill in.
    for (int i = 0; i < mesh->npolys; ++i) {
        if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->flags[i] = kWalkableFlag;
    }

    // Fields left at zero are meant: no off-mesh links, and a tile at grid position 0, 0 in layer
    // 0. NavMeshData::Check demands exactly that.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts in cfg. They end up in the tile header,
    // where NavMeshData::Check compares them with the settings.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "creating the Detour data failed";
        return {};
    }
    // Detour allocated the block, so it is copied out and given back with dtFree, not delete or
    // free.
    std::vector<unsigned char> result(data, data + size);
    dtFree(data);
    return result;
}

}  // namespace engine
