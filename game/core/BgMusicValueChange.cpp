/*
 * Copies the slider's value to the named sound in Start and again on each Update without checking
 * for a change, so a volume set elsewhere lasts until the next Update.
 */
#include "game/core/BgMusicValueChange.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"

namespace game {

void BgMusicValueChange::Start() {
    slider = Object().GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Warn("music slider {}: no slider on its object; '{}' keeps its volume",
                          Object().Path(), musicName);
    }
    Apply();
}

void BgMusicValueChange::Update() {
    Apply();
}

void BgMusicValueChange::Apply() {
    engine::Slider* s = slider.Get();
    if (!s) return;
    volumeValueChange = s->Value();
    // Looked up on each call, so a manager created after Start is still reached.
    if (auto* manager = GetWorld().FindObjectOfType<AudioManager>()) {
        manager->SetBgMusicVolume(musicName, volumeValueChange);
    }
}

}  // namespace game
