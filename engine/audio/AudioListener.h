#pragma once
// AudioListener: the ears of the scene, on the main camera. The AudioSystem hears from the
// position and orientation of the one enabled listener each frame; with none, it hears from
// the world origin facing +Z. Hooks: OnEnable and OnDisable (register with the AudioSystem).
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
