/*
 * Animates an effect object from its start look to its end look and then destroys or hides it.
 * Start caches the renderer and light and gives the renderer its own material; Update first runs
 * down the delay, then drives scale, colour and light from one age fraction. Renderer and light
 * are both optional.
 */
#include "framework/services/EffectFader.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace framework {

void EffectFader::Start() {
    renderer_ = Object().GetComponent<engine::MeshRenderer>();
    light_ = Object().GetComponent<engine::Light>();
    if (engine::MeshRenderer* r = renderer_.Get()) {
        // Its own material: fading one effect must not fade the others.
        auto material = r->GetMaterial() ? std::make_shared<engine::Material>(*r->GetMaterial())
                                         : std::make_shared<engine::Material>("Effect");
        r->SetMaterial(material);
    }
    started_ = true;
    ShowStart();
}

// Update uses up delay and changes velocity in place, so an owner reusing the effect sets both
// again before calling this.
void EffectFader::Restart() {
    age_ = 0.0f;
    done_ = false;
    // Before Start the handles are empty and the material may still be shared; Start shows the
    // first look itself.
    if (started_) ShowStart();
}

void EffectFader::ShowStart() {
    if (engine::MeshRenderer* r = renderer_.Get()) {
        if (const auto& m = r->GetMaterial()) m->SetColor(startColor);
        r->SetEnabled(delay <= 0.0f);
    }
    GetTransform().SetLocalScale(startScale);
    if (engine::Light* l = light_.Get()) l->SetIntensity(delay <= 0.0f ? startLight : 0.0f);
}

void EffectFader::Update() {
    if (done_) return;
    const float dt = Time().DeltaTime();
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return;
        if (engine::MeshRenderer* r = renderer_.Get()) r->SetEnabled(true);
    }
    age_ += dt;
    // The lower bound on life avoids a division by zero; a life of 0 finishes in the first update.
    const float t = std::min(1.0f, age_ / std::max(0.0001f, life));
    // Clamped so that strong drag or a long frame stops the motion instead of reversing it.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    velocity.y -= gravity * dt;
    GetTransform().SetPosition(GetTransform().Position() + velocity * dt);
    GetTransform().SetLocalScale(startScale + (endScale - startScale) * t);
    if (engine::MeshRenderer* r = renderer_.Get()) {
        if (const auto& m = r->GetMaterial()) m->SetColor(startColor + (endColor - startColor) * t);
    }
    // Squared, so light drops faster than colour: halfway through, a quarter is left.
    if (engine::Light* l = light_.Get()) l->SetIntensity(startLight * (1.0f - t) * (1.0f - t));
    if (t < 1.0f) return;
    done_ = true;
    if (!keepWhenDone) {
        GetWorld().Destroy(&Object());
        return;
    }
    if (engine::MeshRenderer* r = renderer_.Get()) r->SetEnabled(false);
    if (engine::Light* l = light_.Get()) l->SetIntensity(0.0f);
}

}  // namespace framework
