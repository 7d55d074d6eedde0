#pragma once
// NavBuildSettings: how NavWorld bakes navigation meshes, where it caches them, and the
// limits of its crowd. Lengths in metres, angles in degrees. Every field that shapes the
// mesh is part of the cache key, so changing one bakes afresh.
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct NavBuildSettings {
    // --- the walking agent the mesh is baked for ---
    float agentRadius = 0.4f;     // the mesh keeps this far from walls
    float agentHeight = 1.8f;     // clearance needed under ceilings
    float agentClimb = 0.4f;      // tallest step walked up
    float agentMaxSlope = 45.0f;  // steepest slope walked
    // --- voxel size: smaller is finer and slower ---
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Colliders on these layers are baked (static level geometry only; see NavGeometry).
    LayerMask layers = Layers::kAll;

    // --- the cache ---
    bool useCache = true;
    // Empty: $XDG_CACHE_HOME/dunmorrow/navmesh, else $HOME/.cache/dunmorrow/navmesh.
    std::string cacheDirectory;

    // --- agents ---
    int maxAgents = 256;
    float maxAgentRadius = 2.0f;
    // An agent is on the mesh when the mesh passes within this box (half extents) of its
    // position; farther away it is off the mesh.
    glm::vec3 placementExtents{1.0f, 2.0f, 1.0f};
};

}  // namespace engine
