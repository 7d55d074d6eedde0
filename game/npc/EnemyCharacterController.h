#pragma once
// EnemyCharacterController: what an enemy soldier leaves behind when it dies. DropGun hides
// the gun model the soldier carries and puts the gun item (a template) in its place, with
// its pose, so the gun falls where the soldier held it. The soldier's death step calls it.
//
// No hooks. The fields are per-soldier template data.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class EnemyCharacterController : public engine::Component {
public:
    std::string gunItem;                          // template path of what is left on the ground
    engine::Handle<engine::SceneObject> gunObj;   // the gun model carried; none: nothing drops
    engine::Handle<engine::SceneObject> gunInst;  // made by the last drop

    void DropGun();
};

}  // namespace game
