#pragma once
// EngineSystem: a runtime service that takes part in the frame (input, physics,
// navigation, rendering, audio, the settings store). The World calls each phase in the
// order systems were added; see World::Step for where each phase falls in the frame.
namespace engine {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void FrameBegin(World&) {}                 // poll input
    virtual void PhysicsStep(World&, float /*dt*/) {}  // after the physics-step hooks
    virtual void AfterLateUpdate(World&) {}            // navigation
    virtual void Render(World&) {}                     // draw the scene, before the GUI pass
    virtual void AfterGui(World&) {}                   // draw overlays, present
    virtual void FrameEnd(World&) {}                   // after destroys and scene loads
    virtual void SceneLoading(World&) {}               // before the old scene is torn down
    virtual void SceneLoaded(World&) {}                // after the new scene is built
    virtual void Shutdown(World&) {}                   // after every object is gone
};

}  // namespace engine
