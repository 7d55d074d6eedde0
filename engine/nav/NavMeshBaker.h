#pragma once
// NavMeshBaker: turns level geometry into Detour navigation mesh data with Recast (one
// tile covering the whole level: voxelise, keep walkable spans, erode by the agent
// radius, build regions, contours, polygons and the detail mesh). Used by NavWorld; the
// result is what NavMeshCache stores.
#include <string>
#include <vector>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

class NavGeometry;

class NavMeshBaker {
public:
    // The Detour tile data, or empty with `error` saying which step failed.
    static std::vector<unsigned char> Bake(const NavGeometry& geometry,
                                           const NavBuildSettings& settings, std::string& error);
};

}  // namespace engine
