#pragma once
// TouchLayoutSlot: marks a round control outside TouchInput (a HUD's button) that the
// player's TouchLayout places too, under the layout name `control`. Its twins share its
// place and size (a slot's "buy" face, shown instead of its "use" face). The slot's own
// image alpha is its opacity; the twins stay a little stronger, so a face that asks for
// cash still stands out. No hooks: TouchLayout reads and writes it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace framework {

class TouchLayoutSlot : public engine::Component {
public:
    std::string control;
    std::vector<engine::Handle<engine::SceneObject>> twins;

    static constexpr float kTwinLift = 0.25f;  // the twins' opacity above the slot's
};

}  // namespace framework
