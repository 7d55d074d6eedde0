#include "game/core/BgMusicValueChange.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"

namespace game {

void BgMusicValueChange::Start() {
    slider = Object().GetComponent<engine::Slider>();
    Apply();
}

void BgMusicValueChange::Update() {
    Apply();
}

void BgMusicValueChange::Apply() {
    engine::Slider* s = slider.Get();
    if (!s) return;
    volumeValueChange = s->Value();
    if (auto* manager = GetWorld().FindObjectOfType<AudioManager>()) {
        manager->SetBgMusicVolume(musicName, volumeValueChange);
    }
}

}  // namespace game
