#pragma once
// PainOverlay: a screen image that fades in a colour and away again: the pain edges of
// the player's hits, the white of a medikit's heal. FadeIn(colour, length) brings the
// image up to the colour's opacity over `length` seconds, eased so most of it shows at
// once and a hit reads without delay, then fades it out over fadeOutLength. A new fade
// restarts from the opacity shown, never from black, so repeated hits pulse instead of
// blinking; an overlay hidden mid-fade starts from nothing when it is shown again.
//
// Hooks: Update (the fade, in game time), OnDisable (drops a fade half done). It fades
// the UiImage given with SetImage, else the one on its own object.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UiImage;
}

namespace framework {

class PainOverlay : public engine::Component {
public:
    float fadeOutLength = 1.0f;  // seconds from the full colour back to transparent

    void SetImage(engine::UiImage* image);
    engine::UiImage* Image() const;

    void FadeIn(glm::vec4 color, float length);
    // Cuts the fade short: transparent now.
    void Clear();

    bool Fading() const { return fading_; }
    // The opacity shown now.
    float Opacity() const { return opacity_; }
    int FadeCount() const { return fades_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply();

    engine::Handle<engine::UiImage> image_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 0.0f};
    float startOpacity_ = 0.0f;
    float opacity_ = 0.0f;
    float length_ = 0.0f;
    float elapsed_ = 0.0f;
    bool fading_ = false;
    int fades_ = 0;
};

}  // namespace framework
