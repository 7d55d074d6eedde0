/*
 * Turns level geometry into a Detour mesh, query and crowd, and walks the registered agents over
 * it. A bake drops the old mesh, takes cached or newly baked data through UseMesh, then syncs the
 * agents onto the result. Each frame AfterLateUpdate first pulls transform and setting changes
 * into the crowd, then steps it, then writes positions back. An agent's crowdIndex_ is -1 while it
 * is off the mesh, and its placedAt_ holds the position last seen or written here, which is how a
 * move made by a script is told from the crowd's own.
 */
#include "engine/nav/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

namespace {

// Size of the query's search node pool. A search that runs out of nodes still succeeds, but with a
// partial path.
constexpr int kQueryNodes = 2048;
// Limits both the polygons of a path and the corners of its straightened form, so buffers of
// points need three times as many floats.
constexpr int kMaxStraightPath = 256;
// An agent this close to the end of its path (and within its stopping distance) has
// arrived; the crowd slows agents down as they near the end, so they would only creep
// the last centimetres.
constexpr float kArriveDistance = 0.1f;

glm::vec3 ToGlm(const float* v) {
    return {v[0], v[1], v[2]};
}

float Distance2D(const float* a, const float* b) {
    float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Detour's nearest polygon is picked among those whose bounds meet the box, so its
// nearest point may lie outside the box: keep it only when it is inside.
bool NearestInBox(const dtNavMeshQuery& query, const dtQueryFilter* filter, glm::vec3 point,
                  glm::vec3 extents, dtPolyRef& ref, float* nearest) {
    // findNearestPoly also reports success when no polygon meets the box, leaving ref at 0, so
    // both the status and ref are tested. In that case `nearest` holds nothing usable.
    ref = 0;
    if (dtStatusFailed(query.findNearestPoly(&point.x, &extents.x, filter, &ref, nearest)) || !ref)
        return false;
    // `extents` are half sizes, compared axis by axis; the small tolerance keeps points that lie
    // on the box's face from being lost to rounding.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(nearest[i] - point[i]) > extents[i] + 1e-4f) return false;
    }
    return true;
}

dtCrowdAgentParams ParamsOf(const NavAgent& agent, const NavBuildSettings& settings) {
    dtCrowdAgentParams p{};
    // The crowd is initialised with maxAgentRadius as its largest agent, so no radius above it may
    // reach it.
    p.radius = glm::clamp(agent.radius, 0.05f, settings.maxAgentRadius);
    p.height = glm::max(agent.height, 0.1f);
    p.maxAcceleration = glm::max(agent.acceleration, 0.0f);
    p.maxSpeed = glm::max(agent.speed, 0.0f);
    // Both ranges grow with the clamped radius: a radius of 0.5 gives 6 for neighbours and walls
    // and 15 for path shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the avoidance set that UseMesh tunes. Filter 0 below is likewise the one Place and
    // RequestMove search with, so an agent is only put or sent where its own filter lets it walk.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavAgent*>(&agent);
    return p;
}

}  // namespace

// Detour objects come from Detour's own allocator, so they must go back through the matching
// dtFree function and never through delete.
void NavWorld::Deleter::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavWorld::Deleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavWorld::Deleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

NavWorld::NavWorld(NavBuildSettings s) : settings(std::move(s)) {}

NavWorld::~NavWorld() {
    // Agents may outlive this system, so their links are cut first. With agents_ emptied, Clear
    // has nobody left to unplace and the crowd goes as a whole.
    for (NavAgent* agent : agents_) {
        agent->nav_ = nullptr;
        agent->crowdIndex_ = -1;
    }
    agents_.clear();
    Clear();
}

// --- the mesh --------------------------------------------------------------------------

bool NavWorld::Bake(const NavGeometry& geometry) {
    // A null owner marks a mesh that no surface owns; ClearIfOwnedBy never removes such a mesh.
    return Bake(geometry, nullptr);
}

bool NavWorld::BakeFrom(const SceneObject& root) {
    return Bake(NavGeometry::FromObject(root, settings.layers), nullptr);
}

bool NavWorld::BakeScene(const World& world) {
    return Bake(NavGeometry::FromWorld(world, settings.layers), nullptr);
}

bool NavWorld::Bake(const NavGeometry& geometry, const void* owner) {
    // The geometry was gathered before this point, so the time reported leaves that work out.
    const auto started = std::chrono::steady_clock::now();
    Clear();
    BakeInfo info;
    info.triangles = geometry.TriangleCount();
    info.key = geometry.Key(settings);

    std::optional<NavMeshCache> cache;
    if (settings.useCache) {
        std::filesystem::path dir = settings.cacheDirectory.empty()
                                        ? NavMeshCache::DefaultDirectory()
                                        : std::filesystem::path(settings.cacheDirectory);
        // With no directory to use, the bake goes on without a cache and cacheFile stays empty.
        if (!dir.empty()) cache.emplace(dir);
    }
    if (cache) {
        info.cacheFile = cache->PathFor(info.key);
        if (auto data = cache->Load(info.key)) {
            // The file may have been edited after its checksum was made: Detour is given
            // nothing it has not been checked to read safely.
            std::string why;
            if (!NavMeshData::Check(*data, settings, why)) {
                Log::Warn("navigation cache {}: {}; baking again", info.cacheFile.string(), why);
            } else if (!(info.fromCache = UseMesh(*data))) {
                Log::Warn("navigation cache {}: Detour cannot read it; baking again",
                          info.cacheFile.string());
            }
        }
    }
    // Cached data that was missing, refused by the check or unreadable to Detour leaves this
    // false, and the bake below then stores its result under the same key.
    info.ok = info.fromCache;
    if (!info.ok) {
        std::string error;
        std::vector<unsigned char> data = NavMeshBaker::Bake(geometry, settings, error);
        if (data.empty()) {
            Log::Error("navigation mesh from {} triangles: {}", info.triangles, error);
        } else if (!UseMesh(data)) {
            Log::Error("navigation mesh: Detour cannot read the baked data");
        } else {
            info.ok = true;
            // Stored only after Detour has accepted the data, so a result it cannot read is not
            // kept for the next run.
            if (cache) cache->Store(info.key, data);
        }
    }
    if (info.ok) {
        const dtNavMesh& mesh = *mesh_;
        // UseMesh initialises the mesh from a single block of data, which makes one tile, so tile
        // 0 holds the whole polygon count.
        info.polygons =
            mesh.getTile(0) && mesh.getTile(0)->header ? mesh.getTile(0)->header->polyCount : 0;
    }
    info.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Recorded before the failure return, so LastBake also describes a bake that failed.
    lastBake_ = info;
    if (!info.ok) return false;
    meshOwner_ = owner;
    Log::Info("navigation mesh {}: {} polygons from {} triangles in {:.1f} ms",
              info.fromCache ? "loaded from the cache" : "baked", info.polygons, info.triangles,
              info.seconds * 1000.0);
    // Clear took the agents off the old crowd. Resetting placeTried_ makes Sync try again even for
    // an agent that has not moved since its last attempt; one that still has a path asks for its
    // destination again in Place.
    for (NavAgent* agent : agents_) {
        agent->placeTried_ = false;
        Sync(*agent);
    }
    return true;
}

// Builds all three objects in locals and hands them to the members only once each has succeeded,
// so a failure leaves the members as they were. Bake relies on this when it falls back from cached
// to baked data.
bool NavWorld::UseMesh(const std::vector<unsigned char>& data) {
    // Detour owns (and frees) the tile data it is given.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, data.data(), data.size());
    std::unique_ptr<dtNavMesh, Deleter> mesh(dtAllocNavMesh());
    if (!mesh ||
        dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // The mesh takes over the copy only when init succeeds, so here it is freed by hand. On
        // the later failure returns the mesh's deleter frees it, and a second dtFree would be a
        // double free.
        dtFree(copy);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Deleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
    std::unique_ptr<dtCrowd, Deleter> crowd(dtAllocCrowd());
    if (!crowd ||
        !crowd->init(glm::max(settings.maxAgents, 1), settings.maxAgentRadius, mesh.get()))
        return false;
    // Avoidance of other agents: a medium-quality adaptive sampling.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    return true;
}

void NavWorld::Clear() {
    // Must come before the crowd is reset, since Unplace gives each slot back to it. The agents
    // stay registered and keep hasPath_, ready for the next mesh.
    for (NavAgent* agent : agents_) Unplace(*agent);
    crowd_.reset();  // the crowd and the query point into the mesh
    query_.reset();
    mesh_.reset();
    meshOwner_ = nullptr;
}

void NavWorld::ClearIfOwnedBy(const void* owner) {
    // A surface destroyed late must not take down a mesh that another owner has baked since.
    if (mesh_ && owner && meshOwner_ == owner) Clear();
}

std::optional<glm::vec3> NavWorld::SamplePosition(glm::vec3 point, float maxDistance) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!query_ || !(maxDistance > 0)) return std::nullopt;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // The box only narrows the search; the straight distance decides. With maxDistance 1, a point
    // offset by (0.8, 0, 0.8) is inside the box but 1.13 away, so it is rejected.
    if (!NearestInBox(*query_, &filter, point, glm::vec3(maxDistance), ref, nearest) ||
        glm::length(ToGlm(nearest) - point) > maxDistance)
        return std::nullopt;
    return ToGlm(nearest);
}

std::vector<glm::vec3> NavWorld::FindPath(glm::vec3 from, glm::vec3 to, float snap) const {
    std::vector<glm::vec3> corners;
    if (!query_ || !(snap > 0)) return corners;
    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!NearestInBox(*query_, &filter, from, glm::vec3(snap), startRef, start) ||
        !NearestInBox(*query_, &filter, to, glm::vec3(snap), endRef, end))
        return corners;
    dtPolyRef polys[kMaxStraightPath];
    int polyCount = 0;
    // A goal that cannot be reached, or a path longer than the buffer, is not a failure: the
    // polygons found so far come back and the last one differs from endRef.
    if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, &filter, polys, &polyCount,
                                        kMaxStraightPath)) ||
        polyCount == 0)
        return corners;
    // A partial path stops short of the goal: aim its straightening at the last polygon.
    float goal[3] = {end[0], end[1], end[2]};
    if (polys[polyCount - 1] != endRef)
        query_->closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);
    float straight[kMaxStraightPath * 3];
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(start, goal, polys, polyCount, straight, nullptr,
                                                nullptr, &count, kMaxStraightPath)))
        return corners;
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) corners.push_back(ToGlm(straight + 3 * i));
    return corners;
}

// --- agents ----------------------------------------------------------------------------

void NavWorld::Add(NavAgent& agent) {
    // Adding twice is harmless; a second entry in agents_ would have the agent synced and written
    // twice a frame.
    if (agent.nav_ == this) return;
    agent.nav_ = this;
    agent.placeTried_ = false;
    agents_.push_back(&agent);
    Sync(agent);
}

void NavWorld::Remove(NavAgent& agent) {
    if (agent.nav_ != this) return;
    Unplace(agent);
    std::erase(agents_, &agent);
    agent.nav_ = nullptr;
}

// Brings the crowd in line with the agent's transform and settings. A placed agent is warped or
// has its settings refreshed; an unplaced one is tried again only if it has moved or has not been
// tried on this mesh.
void NavWorld::Sync(NavAgent& agent) {
    const glm::vec3 position = agent.GetTransform().Position();
    if (agent.crowdIndex_ >= 0) {
        // Exact comparison works because placedAt_ is read back from the transform after each
        // write, so only an outside change makes them differ.
        if (position != agent.placedAt_) {  // a script moved it: warp there
            Unplace(agent);
            Place(agent, position);
            return;
        }
        ApplyParams(agent);
    } else if (crowd_ && (!agent.placeTried_ || position != agent.placedAt_)) {
        Place(agent, position);
    }
}

bool NavWorld::Place(NavAgent& agent, glm::vec3 position) {
    // Noted before anything can fail, so an agent away from the mesh, or facing a full crowd, does
    // not repeat the search and the warning every frame while it stands still.
    agent.placeTried_ = true;
    agent.placedAt_ = position;
    if (!crowd_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!NearestInBox(*query_, crowd_->getFilter(0), position, settings.placementExtents, ref,
                      nearest))
        return false;
    dtCrowdAgentParams params = ParamsOf(agent, settings);
    int index = crowd_->addAgent(nearest, &params);
    if (index < 0) {
        Log::Warn("NavAgent on {}: the crowd is full ({} agents); it stays off the mesh",
                  agent.Object().Path(), settings.maxAgents);
        return false;
    }
    agent.crowdIndex_ = index;
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    // Onto the mesh surface at once, as the crowd has it.
    Transform& transform = agent.GetTransform();
    transform.SetPosition(ToGlm(crowd_->getAgent(index)->npos));
    // Read back rather than copied from npos: any rounding in the transform would otherwise look
    // like a script's move and warp the agent each frame.
    agent.placedAt_ = transform.Position();
    // A new slot has no target, so a walk under way is requested again. If the destination is no
    // longer near the mesh, the path is dropped.
    if (agent.hasPath_ && !agent.stopped_) agent.hasPath_ = RequestMove(agent);
    return true;
}

void NavWorld::Unplace(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.velocity_ = glm::vec3(0.0f);
}

void NavWorld::ApplyParams(NavAgent& agent) {
    // Compares the raw settings, not the clamped ones, so a value outside the allowed range is
    // sent once and not every frame.
    if (agent.speed == agent.appliedSpeed_ && agent.acceleration == agent.appliedAcceleration_ &&
        agent.radius == agent.appliedRadius_ && agent.height == agent.appliedHeight_)
        return;
    dtCrowdAgentParams params = ParamsOf(agent, settings);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
}

// True means the destination lies near the mesh and the request was accepted, not that it can be
// reached. The crowd plans the route in later updates, and Write drops the path if that fails.
bool NavWorld::RequestMove(NavAgent& agent) {
    if (agent.crowdIndex_ < 0 || !crowd_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!NearestInBox(*query_, crowd_->getFilter(0), agent.destination_,
                      settings.placementExtents * 2.0f, ref, nearest))
        return false;
    if (agent.stopped_) return true;  // it has somewhere to go, once resumed
    return crowd_->requestMoveTarget(agent.crowdIndex_, ref, nearest);
}

void NavWorld::Halt(NavAgent& agent) {
    agent.velocity_ = glm::vec3(0.0f);
    if (agent.crowdIndex_ < 0 || !crowd_) return;
    // Clearing the target alone would let the agent coast to rest at its acceleration limit;
    // zeroing the velocities as well stops it on the spot.
    crowd_->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
}

// Needs a live crowd and a placed agent; neither is checked here.
float NavWorld::RemainingDistance(const NavAgent& agent) const {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    const dtPathCorridor& corridor = ag->corridor;
    // A stopped agent has had its target reset, but its corridor still holds the route, so the
    // length along it can still be measured. In other states the straight line to the destination
    // stands in.
    const bool planned = ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
                         (ag->targetState == DT_CROWDAGENT_TARGET_NONE && agent.stopped_);
    if (!planned || corridor.getPathCount() == 0)
        return glm::length(agent.destination_ - ToGlm(ag->npos));
    float points[kMaxStraightPath * 3];
    int count = 0;
    query_->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(),
                             corridor.getPathCount(), points, nullptr, nullptr, &count,
                             kMaxStraightPath, 0);
    float total = 0.0f;
    const float* from = ag->npos;
    for (int i = 0; i < count; ++i) {
        total += dtVdist(from, &points[i * 3]);
        from = &points[i * 3];
    }
    return total;
}

void NavWorld::Write(NavAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    agent.velocity_ = ToGlm(ag->vel);

    // Arrival: the end of the path is in sight and close enough.
    if (agent.hasPath_ && !agent.stopped_) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent.hasPath_ = false;
            Halt(agent);
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // The crowd keeps just the next few corners. Unless the last of them is flagged as the
            // end it is a mere turning point, and stopping near it would end the walk early. No
            // corners at all means the agent is practically on its target.
            const bool endInSight =
                ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            const float* end = ag->ncorners > 0 ? &ag->cornerVerts[(ag->ncorners - 1) * 3]
                                                : ag->corridor.getTarget();
            if (endInSight &&
                Distance2D(ag->npos, end) <= glm::max(agent.stoppingDistance, kArriveDistance)) {
                agent.hasPath_ = false;
                Halt(agent);
            }
        }
    }

    Transform& transform = agent.GetTransform();
    transform.SetPosition(ToGlm(ag->npos));
    agent.placedAt_ = transform.Position();
    // Read after the arrival test: Halt has zeroed the velocity of an agent that just arrived, so
    // it keeps its heading.
    const glm::vec3 v = agent.velocity_;
    if (agent.updateRotation && std::sqrt(v.x * v.x + v.z * v.z) > 0.1f) {
        const glm::vec3 f = transform.Forward();
        const float current = glm::degrees(std::atan2(f.x, f.z));
        float turn = glm::degrees(std::atan2(v.x, v.z)) - current;
        // Takes the short way round. From 170 to -170 degrees the difference is -340, which
        // becomes 20; at an angularSpeed of 120 and a dt of 1/60 the agent turns 2 degrees, to
        // 172.
        turn = std::remainder(turn, 360.0f);
        const float most = glm::max(agent.angularSpeed, 0.0f) * dt;
        turn = glm::clamp(turn, -most, most);
        // Built from the heading alone, so any pitch or roll the object had is lost while it
        // walks.
        transform.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
    }
}

void NavWorld::AfterLateUpdate(World& world) {
    if (!crowd_) return;
    // Done before the time check, so agents are placed and warped even while the game is paused.
    for (std::size_t i = 0; i < agents_.size(); ++i) Sync(*agents_[i]);
    const float dt = world.clock.DeltaTime();
    if (!(dt > 0)) return;
    crowd_->update(dt, nullptr);
    for (NavAgent* agent : agents_) {
        // Agents off the mesh are skipped, which leaves their transforms to whoever else moves
        // them.
        if (agent->crowdIndex_ >= 0) Write(*agent, dt);
    }
}

void NavWorld::SceneLoading(World&) {
    Clear();
}

void NavWorld::Shutdown(World&) {
    Clear();
}

}  // namespace engine
