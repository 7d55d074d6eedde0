#pragma once
// MainMenuListener: the main menu ("Menus/MainMenu", root tagged "MainMenu"). Before its
// first frame it gives a first run its starting cash and shows the cash; every frame the
// back key opens one more quit panel. Its operations are bound to the menu's buttons;
// each plays "buttonclick" first, except Yes, No and UpdateCashStatus. Talks to the
// progress store, the audio manager, the application services and the templates it opens.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class MainMenuListener : public engine::Component {
public:
    engine::Handle<engine::SceneObject> ExitPanel;      // editor: exit confirmation
    engine::Handle<engine::SceneObject> SettingsPanel;  // editor: no operation uses it
    engine::Handle<engine::Text> totalCash;             // editor
    static inline engine::Handle<MainMenuListener> Instance;

    static constexpr int kFirstRunCash = 3000;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    void Play();
    void Inventory();
    void RateUs();
    void MoreGames();
    void Quit();
    void Settings();
    void PrivacyPolicy();
    void Yes();
    void No();
    void UpdateCashStatus();
};

}  // namespace game
