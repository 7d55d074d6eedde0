// A navigation-mesh cache file of arbitrary bytes, loaded as the game loads one: read as
// a whole file, and its tile again inside a sound header (so the checksum does not hide
// the tile from the fuzzer). What the check lets through must be safe for Detour: the
// mesh is then queried all over its bounds.
#include <DetourNavMesh.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavWorld.h"

namespace {

struct Harness {
    std::filesystem::path folder;
    engine::NavWorld* nav = nullptr;
    engine::NavGeometry level;  // empty: a refused file bakes nothing, at once
    std::uint64_t key = 0;
};

Harness& Get() {
    static Harness h = [] {
        Harness made;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dunmorrow-fuzz-nav-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        made.folder = pattern;
        engine::NavBuildSettings settings;
        settings.cacheDirectory = made.folder.string();
        settings.maxAgents = 4;  // a crowd for every accepted mesh: keep it small
        made.nav = new engine::NavWorld(settings);
        made.key = made.level.Key(made.nav->settings);
        return made;
    }();
    return h;
}

// Queries across the mesh's bounds, as agents and the game would make them.
void Query(engine::NavWorld& nav, const std::vector<unsigned char>& tile) {
    dtMeshHeader header;
    std::memcpy(&header, tile.data(), sizeof header);
    const glm::vec3 lo(header.bmin[0], header.bmin[1], header.bmin[2]);
    const glm::vec3 hi(header.bmax[0], header.bmax[1], header.bmax[2]);
    std::vector<glm::vec3> points;
    for (float u : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        for (float v : {0.0f, 0.4f, 1.0f}) points.push_back(lo + (hi - lo) * glm::vec3(u, 0.5f, v));
    }
    for (const glm::vec3& p : points) (void)nav.SamplePosition(p, 2.0f);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        (void)nav.FindPath(points[i], points[i + 1]);
}

void WriteFile(const std::filesystem::path& path, const unsigned char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = Get();
    const engine::NavMeshCache cache(h.folder);

    constexpr std::size_t kHeader = engine::NavMeshCache::kHeaderBytes;
    const std::size_t skip = size > kHeader ? kHeader : 0;
    const std::vector<unsigned char> tile(data + skip, data + size);

    WriteFile(cache.PathFor(h.key), data, size);
    if (h.nav->Bake(h.level) && skip) Query(*h.nav, tile);

    if (tile.empty() || !cache.Store(h.key, tile)) return 0;
    if (h.nav->Bake(h.level)) Query(*h.nav, tile);
    return 0;
}
