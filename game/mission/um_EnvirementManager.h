#pragma once
// um_EnvirementManager: dresses a road level as snow or forest. Before its first frame it
// stops the snowfall and sets the scene's sky to the snow sky (whatever the environment:
// no step ever sets the forest sky); every frame it applies the chosen environment again,
// so changing EnvirementName switches the look on the next frame. The materials are shared
// assets: every object that uses them changes with them.
//
// Hooks: Start, Update, OnDisable (logs its removal). Talks to RenderSettings.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/SkyMaterial.h"
#include "game/mission/um_EName.h"

namespace game {

class um_EnvirementManager : public engine::Component {
public:
    // Editor, all of them.
    um_EName EnvirementName = um_EName::Snow;
    engine::SkyMaterialPtr SnowSkyBox;
    engine::SkyMaterialPtr ForestSkyBox;  // no step sets it
    engine::MaterialPtr RoadSides;
    engine::MaterialPtr Road;
    engine::ImagePtr SnowTexture;
    engine::ImagePtr SnowRoadTexture;
    engine::ImagePtr ForestRoadTexture;
    engine::ImagePtr ForestSideTexture;
    engine::Handle<engine::SceneObject> SnowEnvirementEelemets;
    engine::Handle<engine::SceneObject> SnowFall;
    engine::Handle<engine::SceneObject> ForestEnvirementElements;

    static constexpr glm::vec4 kSnowRoadColor{0.55f, 0.55f, 0.55f, 1.0f};
    static constexpr glm::vec4 kForestRoadColor{0.4f, 0.4f, 0.4f, 1.0f};

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
