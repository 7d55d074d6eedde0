#pragma once
// DifficultyButton: the main menu's difficulty choice. Each press moves the stored setting
// on (Easy, Normal, Hard, Easy...) and its label says the setting now.
//
// Hooks: Start (shows the stored setting). Bound to its Button's click. Talks to
// DifficultySetting and AudioManager ("buttonclick").
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace game {

class DifficultyButton : public engine::Component {
public:
    engine::Handle<engine::Text> label;

    void Start() override;
    void Cycle();

private:
    void Show();
};

}  // namespace game
