#pragma once
// HostageBonds: a captive hostage kneels with its hands tied behind its back until it is
// freed: once its AI is no longer a captive or starts to follow (the player's command or a
// rescue trigger leading it), the bonds come off, it gets up and its animator follows the
// agent again. It drives the animator's "Bound" parameter and is done after the release.
//
// Hooks: Start (finds the AI and its animator, binds a captive), Update (watches for the
// release).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}
namespace game {
class AI;
}

namespace content {

class HostageBonds : public engine::Component {
public:
    void Start() override;
    void Update() override;

    bool Bound() const { return bound_; }

private:
    void Set(bool bound);

    engine::Handle<game::AI> ai_;
    engine::Handle<engine::Animator> animator_;
    bool bound_ = false;
};

}  // namespace content
