#include "framework/services/PainOverlay.h"

#include <algorithm>

#include "engine//core/SceneObject.h"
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
    startOpacity_ = opacity_;
    ++fades_;
    Apply();
}

void PainOverlay::Clear() {
    elapsed_ = length_;
    opacity_ = 0.0f;
    Apply();
}

void PainOverlay::Update() {
    if (elapsed_ >= length_) return;
    elapsed_ = std::min(length_, elapsed_ + Time().DeltaTime());
    const float rise = length_ * riseShare;
    if (elapsed_ < rise) {
        opacity_ = startOpacity_ + (color_.a - startOpacity_) * (elapsed_ / rise);
    } else {
        const float t = (elapsed_ - rise) / std::max(0.0001f, length_ - rise);
        // Eases out: most of the colour leaves early, the last of it lingers.
        opacity_ = color_.a * (1.0f - t) * (1.0f - t);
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
