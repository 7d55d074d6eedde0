/*
 * Bakes a navigation mesh from the level geometry under its own object when created, and gives it
 * up when destroyed.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavWorld.h"

namespace engine {

void NavMeshSurface::OnCreate() {
    NavWorld* nav = GetWorld().System<NavWorld>();
    if (!nav) {
        Log::Warn("NavMeshSurface on {}: there is no NavWorld; no navigation mesh",
                  Object().Path());
        return;
    }
    nav->Bake(NavGeometry::FromObject(Object(), nav->settings.layers), this);
}

void NavMeshSurface::OnDestroy() {
    // Passing itself, as in the bake, lets NavWorld tell whether the current mesh belongs to this
    // surface.
    if (NavWorld* nav = GetWorld().System<NavWorld>()) nav->ClearIfOwnedBy(this);
}

}  // namespace engine
