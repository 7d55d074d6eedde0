#pragma once
// BgMusicValueChange: on a slider, drives the volume of one named sound of the audio
// manager from the slider's value, every frame while it is on screen (so it overrides a
// master volume for that sound). Start finds the slider on its own object; Update applies.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Slider;
}

namespace game {

class BgMusicValueChange : public engine::Component {
public:
    engine::Handle<engine::Slider> slider;
    float volumeValueChange = 0.0f;  // the slider value last applied
    std::string musicName;           // editor: the sound it controls

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
