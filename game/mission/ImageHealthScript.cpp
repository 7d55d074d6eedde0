/*
 * Joins the world's list of health bars while it lives and turns a number written from outside
 * into an image's fill, working only on frames where that number changed.
 */
#include "game/mission/ImageHealthScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/mission/HealthBars.h"

namespace game {

void ImageHealthScript::OnCreate() {
    HealthBars::Of(GetWorld()).Add(*this);
}

void ImageHealthScript::OnDestroy() {
    if (HealthBars* bars = HealthBars::Find(GetWorld())) bars->Remove(*this);
}

void ImageHealthScript::Start() {
    startingHealth = healthScriptRef;
    fillBar = Object().GetComponent<engine::UiImage>();
}

void ImageHealthScript::Update() {
    if (healthScriptRef == oldHealth) return;
    engine::UiImage* bar = fillBar.Get();
    // The check on the full value also keeps the division from zero; 75 of a full 100 fills 0.75.
    if (bar && startingHealth > 0.0f) {
        bar->SetFillAmount(healthScriptRef / startingHealth);
    } else if (!warned_) {
        warned_ = true;
        engine::Log::Warn("health bar {}: {}; the bar stays as it is", Object().Path(),
                          bar ? "no full value before its first frame" : "no image to fill");
    }
    oldHealth = healthScriptRef;
}

}  // namespace game
