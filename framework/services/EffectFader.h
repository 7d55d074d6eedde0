#pragma once
// EffectFader: ages a short-lived effect object and removes it: over `life` seconds it
// grows from startScale to endScale, moves by `velocity` (slowed by `drag`), blends its
// material colour from startColor to endColor (the material is its own), dims its light,
// and destroys the object at the end; with keepWhenDone it only hides it then, for an owner
// that reuses its effects (Restart runs it again from the start).
//
// Hooks: Start (takes its renderer and light), Update.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace framework {

class EffectFader : public engine::Component {
public:
    float life = 1.0f;   // seconds
    float delay = 0.0f;  // seconds hidden before it starts
    glm::vec3 startScale{1.0f};
    glm::vec3 endScale{1.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};   // m/s, world
    float drag = 0.0f;          // velocity lost per second, share
    float gravity = 0.0f;       // m/s^2 downward
    float startLight = 0.0f;    // light intensity at the start; fades to 0
    bool keepWhenDone = false;  // at the end: hidden, not destroyed

    void Start() override;
    void Update() override;

    // From the start again, with the fields as they are now (a reused effect).
    void Restart();
    float Age() const { return age_; }
    bool Done() const { return done_; }

private:
    void ShowStart();

    engine::Handle<engine::MeshRenderer> renderer_;
    engine::Handle<engine::Light> light_;
    float age_ = 0.0f;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace framework
