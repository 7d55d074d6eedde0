#pragma once
// DisableRenderer: hides its object's renderer before the first frame (a mesh that only
// marks a place in the editor: an effect's origin, a spawn point).
//
// Hooks: Start.
#include "engine/core/Component.h"

namespace game {

class DisableRenderer : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
