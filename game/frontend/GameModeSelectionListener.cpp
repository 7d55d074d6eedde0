/*
 * Start binds the click, OnClick branches on the object's name, and a locked mode goes on to
 * ShowLocked, whose routine shows the message and hides it again after a wait.
 */
#include "game/frontend/GameModeSelectionListener.h"

#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"

namespace game {

void GameModeSelectionListener::Start() {
    if (engine::SceneObject* panel = DialogPanel.Get(); panel && panel->ActiveSelf())
        panel->SetActive(false);
    // The name is read at each click, so renaming the object changes what its button does.
    if (auto* button = Object().GetComponent<engine::Button>())
        button->onClick.Add([this] { OnClick(Object().Name()); });
}

void GameModeSelectionListener::OnClick(const std::string& name) {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = ProgressStore::Of(*this);
    if (name == "OneOnOne") {
        store.SetInt(ProgressKeys::GameMode, 0);
        store.SetInt(ProgressKeys::Scene, 1);
        Constants::sceneToLoad = 1;
        Constants::LS_BackButton = 0;
        world.Destroy(world.FindWithTag("GameModeSelection"));
    } else if (name == "TagTeam") {
        if (store.GetInt(ProgressKeys::UnlockModeTT) != 1) ShowLocked(kTagTeamLocked);
    } else if (name == "RoyalRumble") {
        if (store.GetInt(ProgressKeys::UnlockModeRR) != 1) ShowLocked(kRoyalRumbleLocked);
    } else if (name == "BackButton") {
        world.Destroy(world.FindWithTag("GameModeSelection"));
        world.Instantiate("Menu/MainMenu");
    }
}

void GameModeSelectionListener::ShowLocked(std::string_view message) {
    // Without this, an earlier message's timer would close the new one early: pressed again after
    // 1.5 seconds, it would vanish 0.5 seconds later.
    StopAllRoutines();
    StartRoutine(ShowDialogue(std::string(message)));
}

engine::Routine GameModeSelectionListener::ShowDialogue(std::string msg) {
    engine::Handle<engine::SceneObject> panel = DialogPanel;
    if (!panel) co_return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<engine::Text>()) text->SetText(std::move(msg));
    co_await engine::Wait::Seconds(kMessageSeconds);
    // The panel may have been destroyed during the wait, for example with the whole screen, so the
    // handle is tested again.
    if (panel) panel->SetActive(false);
}

}  // namespace game
