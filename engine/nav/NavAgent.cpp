/*
 * Turns orders to an agent into requests to its NavWorld, and keeps the path and stop flags that
 * outlast a single request. OnEnable registers the agent and OnDisable removes it. SetDestination
 * and the queries call Sync before they look at crowdIndex_, because a negative index means there
 * is no slot to steer.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavAgent::OnEnable() {
    NavWorld* nav = GetWorld().System<NavWorld>();
    if (!nav) {
        Log::Warn("NavAgent on {}: there is no NavWorld; the agent stays off the mesh",
                  Object().Path());
        return;
    }
    nav->Add(*this);
}

void NavAgent::OnDisable() {
    if (nav_) nav_->Remove(*this);
}

namespace {
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavAgent::SetDestination(glm::vec3 target) {
    // A NaN or infinite target is refused before any state changes, so the old destination and
    // path survive.
    if (!DM_ASSERT(Finite(target), "NavAgent on {}: SetDestination({}, {}, {}) is not finite",
                   Object().Path(), target.x, target.y, target.z)) {
        return false;
    }
    if (nav_) nav_->Sync(*this);
    if (crowdIndex_ < 0) {
        WarnOffMesh("it cannot be sent anywhere");
        return false;
    }
    // Stored before the request because RequestMove is given only the agent, not the target.
    destination_ = target;
    hasPath_ = nav_->RequestMove(*this);
    return hasPath_;
}

void NavAgent::WarnOffMesh(std::string_view consequence) {
    if (warnedOffMesh_) return;
    warnedOffMesh_ = true;
    Log::Warn("{}: off the navigation mesh; {}", Object().Path(), consequence);
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    if (nav_) nav_->Halt(*this);
}

void NavAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    // The flag is already stored, so an agent off the mesh still remembers whether it is stopped.
    if (!nav_ || crowdIndex_ < 0) return;
    if (stopped) {
        nav_->Halt(*this);
    } else if (hasPath_) {
        // Stopping left hasPath_ set, so resuming asks for the move again; a refusal clears the
        // path.
        hasPath_ = nav_->RequestMove(*this);
    }
}

bool NavAgent::IsOnNavMesh() {
    if (nav_) nav_->Sync(*this);
    return crowdIndex_ >= 0;
}

bool NavAgent::HasPath() {
    if (nav_) nav_->Sync(*this);
    return hasPath_ && crowdIndex_ >= 0;
}

float NavAgent::RemainingDistance() {
    if (!HasPath()) return 0.0f;
    return nav_->RemainingDistance(*this);
}

bool NavAgent::Warp(glm::vec3 position) {
    if (!DM_ASSERT(Finite(position), "NavAgent on {}: Warp({}, {}, {}) is not finite",
                   Object().Path(), position.x, position.y, position.z)) {
        return false;
    }
    if (!nav_) return false;
    nav_->Unplace(*this);
    return nav_->Place(*this, position);
}

}  // namespace engine
