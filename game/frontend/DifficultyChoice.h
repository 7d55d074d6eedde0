#pragma once
// DifficultyChoice: the settings panel's choice of how hard the soldiers fight, one button
// per level (Easy, Normal, Hard); the stored level's button shows the selected picture.
// A choice is stored at once and lasts past the app, and soldiers take it when they are
// built: from the next mission or wave on.
//
// Hooks: Start (shows the stored setting). Choose is bound to the buttons. Talks to
// DifficultySetting and AudioManager ("buttonclick").
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/core/DifficultySetting.h"

namespace engine {
class Button;
}

namespace game {

class DifficultyChoice : public engine::Component {
public:
    static constexpr std::array<DifficultySetting::Level, 3> kLevels{
        DifficultySetting::Level::Easy, DifficultySetting::Level::Normal,
        DifficultySetting::Level::Hard};
    std::array<engine::Handle<engine::Button>, kLevels.size()> buttons;  // in kLevels' order
    engine::Sprite selectedSprite;

    void Start() override;
    // `level` as stored: -1 Easy, 0 Normal, 1 Hard.
    void Choose(int level);

private:
    void Show();
};

}  // namespace game
