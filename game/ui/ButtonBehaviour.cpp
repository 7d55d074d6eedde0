/*
 * Pointer events become colour writes and sounds. Entering and leaving each start a ColourFade
 * routine that writes once a frame, while pressing and releasing write a colour at once, and both
 * ways go through SetColour to the material on the object's own renderer. Start has to run before
 * the first fade back, because it records the colour that fade returns to.
 */
#include "game/ui/ButtonBehaviour.h"

#include <glm/common.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Looked up again on each call and not owned by the caller. Null when the object has no renderer
// or the renderer holds no material, so callers test it.
engine::Material* ButtonBehaviour::OwnMaterial() const {
    const auto* renderer = Object().GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->GetMaterial().get() : nullptr;
}

void ButtonBehaviour::SetColour(glm::vec4 colour) {
    if (engine::Material* material = OwnMaterial()) material->SetColor(colour);
}

void ButtonBehaviour::PlayClip(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* source = Object().GetComponent<engine::AudioSource>()) {
        source->clip = clip;
        source->Play();
    }
}

void ButtonBehaviour::Start() {
    if (const engine::Material* material = OwnMaterial()) offState = material->Color();
}

void ButtonBehaviour::OnPointerEnter(const engine::PointerEvent&) {
    StartRoutine(ColourFade(kOver));
    PlayClip(overAudio);
}

void ButtonBehaviour::OnPointerExit(const engine::PointerEvent&) {
    StartRoutine(ColourFade(kOff));
}

void ButtonBehaviour::OnPointerDown(const engine::PointerEvent&) {
    SetColour(clickState);
    PlayClip(clickAudio);
}

void ButtonBehaviour::OnPointerUp(const engine::PointerEvent&) {
    SetColour(overState);
}

engine::Routine ButtonBehaviour::ColourFade(std::string_view state) {
    const engine::Material* material = OwnMaterial();
    // Read once, before the loop: mixing from a fixed colour keeps the fade linear in time.
    const glm::vec4 start = material ? material->Color() : offState;
    const bool over = state == kOver;
    float timeLeft = fadeTime;
    while (timeLeft > 0.0f) {
        const glm::vec4 target = over ? overState : offState;
        // With fadeTime 0.25 and 0.1 left, the mix is 0.15 / 0.25 = 0.6 of the way. A fadeTime of
        // zero never enters the loop, so it never divides here.
        SetColour(glm::mix(start, target, (fadeTime - timeLeft) / fadeTime));
        co_await engine::Wait::NextFrame();
        timeLeft -= Time().DeltaTime();
    }
}

}  // namespace game
