#pragma once
// HostageCounter: the HUD's count of the hostages still to be freed, shown only in a
// mission that has hostages (the mission manager counted some). It reads the shared game
// state every frame, so it shows each rescue the frame it is counted.
//
// Hooks: Update. Reads GameManager::Instance and Constants::hostagesLeft.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class HostageCounter : public engine::Component {
public:
    engine::Handle<engine::SceneObject> panel;  // shown while the mission has hostages
    engine::Handle<engine::Text> countText;

    void Update() override;

private:
    int shownCount_ = -1;
};

}  // namespace game
