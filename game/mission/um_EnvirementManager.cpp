/*
 * Re-applies one of two looks to two shared materials and three scene objects; the small helpers
 * skip a handle or material that is not set.
 */
#include "game/mission/um_EnvirementManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void Dress(const engine::MaterialPtr& material, const engine::ImagePtr& texture) {
    if (material) material->SetMainTexture(texture);
}

}  // namespace

void um_EnvirementManager::Start() {
    // Under Snow the first Update shows it again; under Forest it stays hidden.
    SetShown(SnowFall, false);
    if (auto* settings = GetWorld().System<engine::RenderSettings>(); settings && SnowSkyBox)
        settings->SetSky(SnowSkyBox);
}

// Each case shows its own objects and hides the other's, so changing EnvirementName while playing
// leaves nothing of the old look behind.
void um_EnvirementManager::Update() {
    switch (EnvirementName) {
        case um_EName::Snow:
            SetShown(SnowFall, true);
            Dress(Road, SnowRoadTexture);
            if (Road) Road->SetColor(kSnowRoadColor);
            Dress(RoadSides, SnowTexture);
            SetShown(SnowEnvirementEelemets, true);
            SetShown(ForestEnvirementElements, false);
            break;
        case um_EName::Forest:
            Dress(Road, ForestRoadTexture);
            if (Road) Road->SetColor(kForestRoadColor);
            Dress(RoadSides, ForestSideTexture);
            SetShown(ForestEnvirementElements, true);
            SetShown(SnowFall, false);
            // SnowFall is a separate object from the snow scenery, so both have to be hidden.
            SetShown(SnowEnvirementEelemets, false);
            break;
    }
}

void um_EnvirementManager::OnDisable() {
    engine::Log::Info("script was removed");
}

}  // namespace game
