#pragma once
// GenerateParticles: by chance, adds a particle object to its own: before its first frame
// it draws a number from 1 to 99 and instantiates `particles` as a child when the draw is
// below particleChance (so 100 always spawns, 1 never). A negative chance is clamped with
// a warning; 0 warns and spawns nothing.
//
// Hooks: Start.
#include <string>

#include "engine/core/Component.h"

namespace game {

class GenerateParticles : public engine::Component {
public:
    std::string particles;  // template
    int particleChance = 100;

    void Start() override;
};

}  // namespace game
