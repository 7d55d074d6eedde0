#pragma once
// NavMeshSurface: put on a level's root object, it makes the navigation mesh of that
// level from the static geometry below it (cached: see NavWorld::Bake). It does so in
// OnCreate, which runs for every component of a level before any OnEnable, so the mesh
// is there when the level's own agents enable. The mesh goes when the surface is
// destroyed. Without a NavWorld in the World it warns and does nothing.
#include "engine/core/Component.h"

namespace engine {

class NavMeshSurface : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
