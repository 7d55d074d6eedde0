#pragma once
// PointerLayer: a system drawn over the scene that sees the pointers before the scene
// does (the interface widgets). Input finds it among the World's systems and calls it once
// per frame from its FrameBegin, with every pointer of the frame; pointers the layer takes
// are kept from the colliders below.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/PointerState.h"

namespace engine {

class World;

class PointerLayer : public EngineSystem {
public:
    using Interface = PointerLayer;  // found as System<PointerLayer>() too

    virtual void RoutePointers(World& world, std::vector<PointerState>& pointers) = 0;
};

}  // namespace engine
