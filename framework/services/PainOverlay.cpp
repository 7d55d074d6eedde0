#include "framework/services/PainOverlay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"

namespace framework {

void PainOverlay::SetImage(engine::UiImage* image) {
    image_ = image;
    Apply();
}

engine::UiImage* PainOverlay::Image() const {
    if (engine::UiImage* image = image_.Get()) return image;
    return Object().GetComponent<engine::UiImage>();
}

void PainOverlay::Start() {
    Apply();
}

void PainOverlay::FadeIn(glm::vec4 color, float length) {
    color_ = color;
    length_ = std::max(0.01f, length);
    elapsed_ = 0.0f;
    fading_ = true;
    startOpacity_ = opacity_;
    ++fades_;
    Apply();
}

void PainOverlay::Clear() {
    fading_ = false;
    opacity_ = 0.0f;
    Apply();
}

void PainOverlay::OnDisable() {
    // Hidden with its object: shown again later, it must not flash up a stale colour.
    fading_ = false;
    opacity_ = 0.0f;
    if (!Object().IsDestroying()) Apply();
}

void PainOverlay::Update() {
    if (!fading_) return;
    const float total = length_ + std::max(0.0f, fadeOutLength);
    elapsed_ = std::min(total, elapsed_ + Time().DeltaTime());
    if (elapsed_ < length_) {
        // Eased in: it is most of the way up early and reaches the colour at `length`.
        const float u = 1.0f - elapsed_ / length_;
        opacity_ = startOpacity_ + (color_.a - startOpacity_) * (1.0f - u * u);
    } else if (elapsed_ < total) {
        const float t = (elapsed_ - length_) / fadeOutLength;
        // Eased out: most of the colour leaves early, the last of it lingers.
        opacity_ = color_.a * (1.0f - t) * (1.0f - t);
    } else {
        opacity_ = 0.0f;
        fading_ = false;
    }
    Apply();
}

void PainOverlay::Apply() {
    engine::UiImage* image = Image();
    if (!image) return;
    image->SetColor({color_.r, color_.g, color_.b, opacity_});
    image->SetRaycastTarget(false);  // an overlay never eats a touch
}

}  // namespace framework
