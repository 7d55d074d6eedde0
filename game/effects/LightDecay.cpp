#include "game/effects/LightDecay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace game {

void LightDecay::Update() {
    engine::Light* light = Object().GetComponent<engine::Light>();
    if (!light) return;
    if (light->Intensity() > 0.05f) {
        // No time constant is an instant fade rather than a division by zero.
        lightDecay = lightTime > 0.0f ? light->Intensity() * (Time().DeltaTime() / lightTime)
                                      : light->Intensity();
        light->SetIntensity(light->Intensity() - lightDecay);
    }
    if (light->Intensity() < 0.05f) GetWorld().Destroy(&Object());
}

}  // namespace game
