#pragma once
// GunThumbnail: one gun of the armory's strip, showing whether it is the gun on show (its
// frame lit) and whether the player still has to buy it (a lock). It reads the armory's
// shown index and the stored locks every frame, so a purchase or a tap shows at once.
//
// Hooks: Update. Reads InventoryManager::Instance and the "PlayerLock" keys.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace game {

class GunThumbnail : public engine::Component {
public:
    int index = 0;  // the armory's index of the gun (gun number - 1)
    engine::Handle<engine::UiImage> frame;
    engine::Handle<engine::SceneObject> lock;
    glm::vec4 idleColor{1.0f};
    glm::vec4 shownColor{1.0f};

    void Update() override;
};

}  // namespace game
