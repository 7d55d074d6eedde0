#pragma once
// PainOverlay: a screen image that flashes in a colour and fades away: the pain edges of
// the player's hits, the white of a medikit's heal. FadeIn(colour, length) brings the
// image up to the colour's opacity over the first tenth of `length` and fades it out over
// the rest, so a hit reads at once and clears by itself. A new fade restarts from the
// opacity shown, never from black, so repeated hits pulse instead of blinking.
//
// Hooks: Update (the fade, in game time). It fades the UiImage given with SetImage, else
// the one on its own object.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UiImage;
}

namespace framework {

class PainOverlay : public engine::Component {
public:
    float riseShare = 0.1f;  // share of the length spent coming up

    void SetImage(engine::UiImage* image);
    engine::UiImage* Image() const;

    void FadeIn(glm::vec4 color, float length);
    // Cuts the fade short: transparent now.
    void Clear();

    bool Fading() const { return elapsed_ < length_; }
    // The opacity shown now.
    float Opacity() const { return opacity_; }
    int FadeCount() const { return fades_; }

    void Start() override;
    void Update() override;

private:
    void Apply();

    engine::Handle<engine::UiImage> image_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 0.0f};
    float startOpacity_ = 0.0f;
    float opacity_ = 0.0f;
    float length_ = 0.0f;
    float elapsed_ = 0.0f;
    int fades_ = 0;
};

}  // namespace framework
