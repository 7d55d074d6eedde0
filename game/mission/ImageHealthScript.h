#pragma once
// ImageHealthScript: the player's health bar on the HUD. The player's health writes its hit
// points into healthScriptRef whenever they change (through the game's health hook); the
// value it holds before the bar's first frame is the full bar. Each frame that the value
// changed, the fill of the image on the same object shows it as a share of the full bar.
//
// Hooks: OnCreate and OnDestroy (joins and leaves the world's HealthBars, which the health
// hook writes to), Start (takes the full value and the image), Update (the fill).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UiImage;
}

namespace framework {
template <class T>
class WorldList;
}

namespace game {

class ImageHealthScript : public engine::Component {
public:
    float healthScriptRef = 100.0f;  // hit points now; the editor value is the fallback
    float oldHealth = -555.0f;       // shown last; the odd start value draws the first frame
    float startingHealth = 0.0f;     // the full bar
    engine::Handle<engine::UiImage> fillBar;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class framework::WorldList<ImageHealthScript>;
    bool warned_ = false;
    int listIndex_ = -1;  // in HealthBars
};

}  // namespace game
