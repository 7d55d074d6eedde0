#pragma once
// LevelSelection: a level list of its own (not the mode menu): it keeps its own unlock
// flags ("UnlockLevel" + k) and shares only "CurrentLevel" with the mode menu. Clicking a
// level shows its picture and name and lets it be started only when its flag is set; back
// and next go through the MenuPanelManager on the same object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LevelSelection : public engine::Component {
public:
    engine::Handle<engine::Button> LoadLevelBtn;
    std::vector<engine::Sprite> LevelImages;  // level n at n - 1
    engine::Handle<engine::SceneObject> LockImage;
    engine::Handle<engine::Text> LevelName;

    static constexpr int kLevels = 10;

    void OnCreate() override;
    void Start() override;

    void OnClickLevel(int Level_No);
    void onClickBack();
    void OnClickNext();
};

}  // namespace game
