// Cache files whose checksum is right but whose contents were edited: every edit is
// refused before Detour reads the tile, with a warning, and the level is baked again.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "tests/engine/nav/NavFixture.h"

using namespace engine;

namespace {

// A tile's bytes with typed access to its sections.
struct Tile {
    // The serialised tile: a header followed by its sections. Copies are edited freely, and
    // nothing here checks that an edit stays consistent.
    std::vector<unsigned char> bytes;

    // Copied out with memcpy because a byte buffer must not be read through a header pointer. The
    // buffer has to hold at least a whole header.
    dtMeshHeader Header() const {
        dtMeshHeader h;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h;
    }
    // Section offsets follow from the counts in the current header, so they are right only while
    // those counts are untouched. The result is dereferenced unchecked and needs a header that
    // LayoutOf accepts.
    NavMeshData::Layout Layout() const { return *NavMeshData::LayoutOf(Header()); }
    // Section is a byte offset and index counts elements of T, so element 2 of a 12-byte type sits
    // 24 bytes into its section. The value is copied out, changed and copied back. T must be
    // trivially copyable, and the caller keeps the index in range.
    template <class T>
    void Edit(std::size_t section, std::size_t index, const std::function<void(T&)>& edit) {
        T value;
        unsigned char* at = bytes.data() + section + index * sizeof(T);
        std::memcpy(&value, at, sizeof value);
        edit(value);
        std::memcpy(at, &value, sizeof value);
    }
    void EditHeader(const std::function<void(dtMeshHeader&)>& edit) {
        Edit<dtMeshHeader>(0, 0, edit);
    }
};

// One way to spoil a tile. The name only labels a failure, and edit gets its own copy of the good
// tile.
struct Forgery {
    const char* name;
    std::function<void(Tile&)> edit;
};

class NavCache : public nav_test::NavFixture {};

}  // namespace

TEST_F(NavCache, AnEditedTileWithARightChecksumIsRefusedBeforeDetourReadsIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Forgery forgeries[] = {
        {"more polygons than the data holds",
         [](Tile& t) { t.EditHeader([](auto& h) { h.polyCount = 100000; }); }},
        {"a huge vertex count",
         [](Tile& t) { t.EditHeader([](auto& h) { h.vertCount = 0x7fffffff; }); }},
        {"a negative count", [](Tile& t) { t.EditHeader([](auto& h) { h.detailTriCount = -4; }); }},
        {"no links", [](Tile& t) { t.EditHeader([](auto& h) { h.maxLinkCount = 0; }); }},
        {"an off-mesh link that is not there",
         [](Tile& t) { t.EditHeader([](auto& h) { h.offMeshConCount = 1; }); }},
        {"another agent radius",
         [](Tile& t) { t.EditHeader([](auto& h) { h.walkableRadius = 2.0f; }); }},
        {"bounds that are not a box",
         [](Tile& t) { t.EditHeader([&](auto& h) { h.bmin[1] = std::nanf(""); }); }},
        {"a tile elsewhere in the grid", [](Tile& t) { t.EditHeader([](auto& h) { h.x = 7; }); }},
        {"another Detour version", [](Tile& t) { t.EditHeader([](auto& h) { h.version = 99; }); }},
        {"cut short with its header kept", [](Tile& t) { t.bytes.resize(t.bytes.size() - 8); }},
        {"a polygon corner out of range",
         [](Tile& t) {
             // Corner indices are 16 bits wide, so 60000 fits the field but lies far past the
             // vertices of this small level.
             t.Edit<dtPoly>(t.Layout().polys, 0, [](dtPoly& p) { p.verts[1] = 60000; });
         }},
        {"a polygon neighbour out of range",
         [](Tile& t) { t.Edit<dtPoly>(t.Layout().polys, 0, [](dtPoly& p) { p.neis[0] = 4000; }); }},
        {"a polygon of 9 corners",
         [](Tile& t) { t.Edit<dtPoly>(t.Layout().polys, 0, [](dtPoly& p) { p.vertCount = 9; }); }},
        {"a detail mesh past the detail vertices",
         [](Tile& t) {
             t.Edit<dtPolyDetail>(t.Layout().detailMeshes, 0,
                                  [](dtPolyDetail& d) { d.vertBase = 1u << 30; });
         }},
        {"a detail mesh past the detail triangles",
         [](Tile& t) {
             // Close to the top of 32 bits: adding 16 would wrap round to 0, so a sum of base and
             // count taken in 32 bits could look in range.
             t.Edit<dtPolyDetail>(t.Layout().detailMeshes, 0,
                                  [](dtPolyDetail& d) { d.triBase = 0xfffffff0u; });
         }},
        {"a detail triangle corner out of range",
         [](Tile& t) {
             // A detail triangle is four bytes, three corner indices and then the edge flags. This
             // changes the third corner.
             t.Edit<std::array<unsigned char, 4>>(t.Layout().detailTris, 0,
                                                  [](auto& tri) { tri[2] = 250; });
         }},
        // Found by the fuzzer: Detour reads a null pointer looking for the edge nearest a
        // point when a polygon's detail mesh has none on its boundary.
        {"a polygon without detail triangles",
         [](Tile& t) {
             t.Edit<dtPolyDetail>(t.Layout().detailMeshes, 0,
                                  [](dtPolyDetail& d) { d.triCount = 0; });
         }},
        {"a polygon whose detail triangles have no boundary edge",
         [](Tile& t) {
             dtPolyDetail detail;
             std::memcpy(&detail, t.bytes.data() + t.Layout().detailMeshes, sizeof detail);
             // Clears the flag byte on each triangle of the first polygon. One that kept a
             // boundary flag would leave Detour an edge to find.
             for (unsigned int i = 0; i < detail.triCount; ++i)
                 t.Edit<std::array<unsigned char, 4>>(t.Layout().detailTris, detail.triBase + i,
                                                      [](auto& tri) { tri[3] = 0; });
         }},
        {"a bounding-volume leaf past the polygons",
         [](Tile& t) {
             // Nodes are stored with children after their parent, so the last one is a leaf. A
             // leaf's i is a polygon index, and 5000 is past the end.
             const int last = t.Header().bvNodeCount - 1;
             t.Edit<dtBVNode>(t.Layout().bvTree, static_cast<std::size_t>(last),
                              [](dtBVNode& n) { n.i = 5000; });
         }},
        {"a bounding-volume escape that never moves on",
         [](Tile& t) {
             // A negative i marks an inner node, and its size is how many nodes to skip when the
             // box is missed. Here that is 2147483647, far past the tree.
             t.Edit<dtBVNode>(t.Layout().bvTree, 0, [](dtBVNode& n) { n.i = 0 - 0x7fffffff; });
         }},
        {"a vertex at NaN",
         [&](Tile& t) {
             // NaN makes every ordered comparison false, so a test for being below the minimum or
             // above the maximum would let it through.
             t.Edit<std::array<float, 3>>(t.Layout().verts, 0, [&](auto& v) { v[0] = nan; });
         }},
        {"a vertex far outside the tile",
         [](Tile& t) {
             // Finite, so a check for NaN or infinity passes it. Only a comparison with the tile's
             // bounds catches it.
             t.Edit<std::array<float, 3>>(t.Layout().verts, 1, [](auto& v) { v[2] = 1e30f; });
         }},
    };

    SceneObject* level = nullptr;
    t.Build([&](World& w) {
        level = &Floor(w);
        Block(w, "Block", glm::vec3(0, 1, 0), glm::vec3(4, 2, 4), level);
    });
    ASSERT_TRUE(nav->BakeFrom(*level));
    // A second cache object on the same directory, used to read and overwrite the file that nav
    // itself loads.
    const NavMeshCache cache(cacheDir);
    const std::uint64_t key = nav->LastBake().key;
    const std::optional<std::vector<unsigned char>> baked = cache.Load(key);
    ASSERT_TRUE(baked);
    std::string why;
    // The untouched tile has to pass first. Otherwise the refusals below could come from something
    // other than the edit.
    ASSERT_TRUE(NavMeshData::Check(*baked, nav->settings, why)) << why;

    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.name);
        // Starts from the good bytes each time, so edits do not pile up.
        Tile tile{*baked};
        forgery.edit(tile);
        EXPECT_FALSE(NavMeshData::Check(tile.bytes, nav->settings, why));
        // Stored under the key of the unchanged level, so the next bake finds this file and has to
        // judge its contents.
        ASSERT_TRUE(cache.Store(key, tile.bytes));  // a checksum that matches the edit
        t.Captured().Clear();
        ASSERT_TRUE(nav->BakeFrom(*level));
        EXPECT_FALSE(nav->LastBake().fromCache);
        EXPECT_EQ(t.Captured().Count("navigation cache", spdlog::level::warn), 1);
        // The corners lie on opposite sides of the block, and a path needs at least its two ends.
        // This shows that the fresh mesh works.
        EXPECT_EQ(nav->FindPath({-10, 0, -10}, {10, 0, 10}).size() >= 2, true);
        // Baking once more reads the file written by the bake above, and leaves a good one in
        // place for the next round.
        ASSERT_TRUE(nav->BakeFrom(*level));
        EXPECT_TRUE(nav->LastBake().fromCache) << "the forged file was replaced";
    }
}
