#pragma once
// BoomBox: the configurable explosion of an object (a crate, a barrel, a mission target):
// in one call, Explode, it pushes the rigid bodies in range and removes its own object,
// shakes the camera, spawns the explosion effect and a flash light under
// "_EffectsContainer", plays an explosion sound, throws three wreck pieces and a random
// number of fragments (under "_ShrapnelContainer") and leaves a smoke system, each part
// switched on by a flag of its settings record. The records below share this file.
//
// Hooks: Start (finds or makes the two containers, defaults the origin). Talks to the
// physics queries and bodies, the template registry, CameraShake and the audio system.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

// ---- settings records (each owned by one BoomBox) ----

struct ExplosiveForce {
    bool addExplosiveForce = false;  // push bodies in range, then remove the own object
    float explosionRadius = 5.0f;
    float explosionPower = 10.0f;
    bool shakeTheCamera = false;
    float shakePower = 0.0f;
};

struct AudioComponents {
    bool playExplosionAudio = false;
    std::vector<engine::AudioClipPtr> explosionSound;  // one picked at random
};

struct ExplosionParticles {
    bool generateParticles = false;
    std::string explosionEffect;  // template
};

struct EmitLight {
    bool emitLight = false;
    std::string lightTemplate;
};

struct Shrapnel {
    bool generateShrapnel = false;
    int shrapnelMin = 0;  // inclusive
    int shrapnelMax = 0;  // exclusive
    bool randomizeScale = false;
    float scaleVariation = 0.25f;
    float lifeSpan = 0.0f;  // seconds; 0 or less keeps fragments for ever
    std::vector<std::string> shrapnelFragments;
    engine::Handle<engine::SceneObject> shrapnelOrigin;  // the own object when unset
};

struct ForceDirection {
    bool useForceDirection = false;
    engine::Handle<engine::SceneObject> directionTransform;  // its up axis
    float directionStrength = 0.0f;
};

struct Force {
    glm::vec3 minForce{-10.0f, 10.0f, -10.0f};
    glm::vec3 maxForce{10.0f, 20.0f, 10.0f};
};

struct Wreckage {
    bool generateWreckage = false;
    std::vector<std::string> wreckedObject;  // entries 0, 1 and 2 are used
};

struct SmokeParticles {
    bool generateSmoke = false;
    std::string smokeSystem;
};

// ---- the component ----

class BoomBox : public engine::Component {
public:
    static constexpr const char* kEffectsContainer = "_EffectsContainer";
    static constexpr const char* kShrapnelContainer = "_ShrapnelContainer";

    ExplosiveForce explosiveForce;
    AudioComponents explosionAudio;
    ExplosionParticles explosionParticles;
    engine::Handle<engine::SceneObject> effectsContainer;
    EmitLight lights;
    Shrapnel shrapnel;
    engine::Handle<engine::SceneObject> shrapnelContainer;
    ForceDirection forceDirection;
    Force shrapnelForce;
    float randomForceX = 0.0f;
    float randomForceY = 0.0f;
    float randomForceZ = 0.0f;
    Wreckage wreckage;
    SmokeParticles smokeParticles;

    void Start() override;

    // The whole explosion, now.
    void Explode();

private:
    void SetUp();
    void Push();
    void Spawn(const std::string& effect, const char* what);
    void PlaySound();
    void Wreck();
    void Fragments();
    void AddForces(engine::SceneObject& piece) const;
    engine::SceneObject& Container(const char* name);
    glm::vec3 Origin() const;

    bool setUp_ = false;
};

}  // namespace game
