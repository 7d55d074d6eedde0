#pragma once
// NavWorld: the navigation system, on Recast/Detour. Add it once per World with
// world.AddSystem<NavWorld>(settings); NavAgent components find it themselves.
//
// It holds one navigation mesh at a time, baked from a level's static geometry (see
// NavGeometry) or loaded from the cache when that geometry was baked before with the
// same settings, and a dtCrowd that moves the agents over it. Each frame, after the
// LateUpdate hooks (AfterLateUpdate), it reads the agents' settings and any transform a
// script moved, advances the crowd by the frame's game time (nothing while paused) and
// writes every agent's position (and, when moving, its heading) into its transform.
//
// A new mesh replaces the old one and re-places every agent on it. A scene load clears
// the mesh (the next level bakes its own, see NavMeshSurface).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavBuildSettings.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavAgent;
class NavGeometry;
class SceneObject;
class World;

class NavWorld : public EngineSystem {
public:
    struct BakeInfo {
        bool ok = false;
        bool fromCache = false;
        double seconds = 0.0;  // real time the bake or the load took
        int triangles = 0;     // of the input geometry
        int polygons = 0;      // of the mesh
        std::uint64_t key = 0;
        std::filesystem::path cacheFile;  // empty when the cache is off
    };

    explicit NavWorld(NavBuildSettings settings = {});
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Read at each bake (mesh and cache fields) and when the mesh is made (crowd limits).
    NavBuildSettings settings;

    // Makes the mesh from `geometry`: from the cache when it holds this key, else baked
    // (and stored). False, with an error logged, when nothing walkable comes out; the
    // old mesh is gone either way.
    bool Bake(const NavGeometry& geometry);
    // The same from the level geometry under `root`, or in the whole world.
    bool BakeFrom(const SceneObject& root);
    bool BakeScene(const World& world);
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    const BakeInfo& LastBake() const { return lastBake_; }

    // The nearest point of the mesh within `maxDistance` (a box of that half size).
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
    // The corners of the shortest walk on the mesh from `from` to `to`, both ends snapped
    // to the mesh within `snap` metres; the first corner is the snapped start. Empty when
    // an end is off the mesh. When the goal cannot be reached the walk ends at the
    // reachable point nearest to it.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to, float snap = 2.0f) const;
    std::size_t AgentCount() const { return agents_.size(); }

    // --- EngineSystem ---
    void AfterLateUpdate(World& world) override;
    void SceneLoading(World& world) override;
    void Shutdown(World& world) override;

private:
    friend class NavAgent;
    friend class NavMeshSurface;

    struct Deleter {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };

    bool Bake(const NavGeometry& geometry, const void* owner);
    void ClearIfOwnedBy(const void* owner);
    bool UseMesh(const std::vector<unsigned char>& data);

    // Agents: membership, and keeping each one's crowd slot in step with it.
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Sync(NavAgent& agent);
    bool Place(NavAgent& agent, glm::vec3 position);
    void Unplace(NavAgent& agent);
    void ApplyParams(NavAgent& agent);
    bool RequestMove(NavAgent& agent);
    void Halt(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    void Write(NavAgent& agent, float dt);

    std::unique_ptr<dtNavMesh, Deleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, Deleter> query_;
    std::unique_ptr<dtCrowd, Deleter> crowd_;
    const void* meshOwner_ = nullptr;
    BakeInfo lastBake_;
    std::vector<NavAgent*> agents_;
};

}  // namespace engine
