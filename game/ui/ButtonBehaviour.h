#pragma once
// ButtonBehaviour: colour feedback for a button made of a 3D mesh, pressed by touching its
// collider: its material fades to the hover colour when the pointer enters and back to the
// rest colour when it leaves, jumps to the click colour while pressed and to the hover
// colour on release, and plays the optional hover and click sounds on its own audio
// source. The material is changed itself, so a button wants a material of its own.
//
// Hooks: Start (the rest colour), the pointer hooks. ColourFade runs in game time, one step
// a frame, and stops one frame short of its target; fades are not cancelled, so a newer one
// runs alongside an older one and the last to write a frame wins.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
}

namespace game {

class ButtonBehaviour : public engine::Component {
public:
    glm::vec4 offState{1.0f};         // the material's colour before the first frame
    glm::vec4 overState{1.0f};        // editor
    glm::vec4 clickState{1.0f};       // editor
    engine::AudioClipPtr overAudio;   // editor, optional
    engine::AudioClipPtr clickAudio;  // editor, optional
    float fadeTime = 0.25f;           // seconds

    static constexpr std::string_view kOver = "Over";
    static constexpr std::string_view kOff = "Off";

    void Start() override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    engine::Routine ColourFade(std::string_view state);

private:
    engine::Material* OwnMaterial() const;
    void SetColour(glm::vec4 colour);
    void PlayClip(const engine::AudioClipPtr& clip);
};

}  // namespace game
