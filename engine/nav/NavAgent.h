#pragma once
// NavAgent: moves its object over the navigation mesh, steered by NavWorld's crowd
// (paths, avoidance of other agents). The agent owns its object's position: every frame
// NavWorld writes it into the transform (and turns the object toward where it is going
// when updateRotation is set). Moving the transform from a script warps the agent there.
//
// Hooks: OnEnable puts the agent on the mesh at its position, OnDisable takes it off.
// An agent whose position is not within reach of the mesh (or with no mesh) is off the
// mesh: IsOnNavMesh() is false, SetDestination() fails, and it never moves; it tries
// again when its transform is moved or a new mesh is made.
//
// Fields may change at any time; the crowd reads them each frame. Units: metres,
// seconds, degrees.
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class NavWorld;

class NavAgent : public Component {
public:
    float speed = 3.5f;           // top speed, m/s; it slows down over its last 2 radii
    float acceleration = 8.0f;    // m/s^2
    float angularSpeed = 120.0f;  // turn rate toward its heading, degrees/s
    float radius = 0.5f;          // for avoiding other agents
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // arrives this close to the destination
    bool updateRotation = true;

    void OnEnable() override;
    void OnDisable() override;

    // Sets off toward the nearest point of the mesh to `target` (the reachable end of the
    // mesh when it is cut off). False when the agent is off the mesh or no mesh is near
    // `target`. A stopped agent keeps the new destination for Resume.
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const { return destination_; }
    // Drops the path; the agent stands.
    void ResetPath();

    // A stopped agent stands still at once and keeps its path; resuming walks on.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }

    bool IsOnNavMesh();
    // Logs "<object>: off the navigation mesh; <consequence>" the first time in the
    // agent's life that it is found off the mesh, whoever finds it: an agent at the edge of
    // the mesh, pushed on and off it, would otherwise log every time.
    void WarnOffMesh(std::string_view consequence);
    // True from a successful SetDestination until the agent arrives (within
    // stoppingDistance of the end of its path), its path is reset, or planning fails;
    // stopping keeps it.
    bool HasPath();
    // Along the path to its end; the straight distance while the path is being planned
    // (the frame of SetDestination); 0 without a path.
    float RemainingDistance();
    glm::vec3 Velocity() const { return velocity_; }
    // Puts the agent at the mesh point nearest `position`, keeping its destination.
    bool Warp(glm::vec3 position);

private:
    friend class NavWorld;

    NavWorld* nav_ = nullptr;  // set while enabled with a NavWorld present
    int crowdIndex_ = -1;      // slot in the crowd while on the mesh
    glm::vec3 destination_{0.0f};
    bool hasPath_ = false;  // a destination is set and not yet reached
    bool stopped_ = false;
    bool warnedOffMesh_ = false;  // for the agent's life, not reset by a placement
    glm::vec3 placedAt_{0.0f};    // the transform position NavWorld last wrote or placed at
    bool placeTried_ = false;     // off the mesh at placedAt_: retry only once moved
    glm::vec3 velocity_{0.0f};
    // What the crowd was last given, to see field changes.
    float appliedSpeed_ = -1.0f, appliedAcceleration_ = -1.0f, appliedRadius_ = -1.0f,
          appliedHeight_ = -1.0f;
};

}  // namespace engine
