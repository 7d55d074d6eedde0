#pragma once
// _StoreElementProperties: one gun of the armory as the scene editor holds it: its name
// and price, the display object shown while it is selected, and the four 0..1 fills of
// its stat bars.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

struct _StoreElementProperties {
    std::string _Name;
    float _Price = 0.0f;  // cash
    engine::Handle<engine::SceneObject> _Element;
    engine::Handle<engine::SceneObject> GunImage;  // nothing reads it
    float Damage = 0.0f;
    float FireRate = 0.0f;
    float ClipSize = 0.0f;
    float ReloadTime = 0.0f;
};

}  // namespace game
