/*
 * Polls the store's save state every frame and turns a change in it into one short message. Update
 * compares the state with the last one told, which starts as saved, so a run that saves normally
 * shows nothing; Show then restarts the routine that opens the panel, waits and closes it.
 */
#include "game/core/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"

namespace game {

void SaveNotice::OnCreate() {
    // A holder that is already being destroyed does not count as live, so a new notice can take
    // its place.
    if (SaveNotice* live = Instance.Get(); live && live != this && !live->IsDestroying()) {
        GetWorld().Destroy(&Object());
        return;
    }
    Instance = this;
    GetWorld().DontDestroyOnLoad(&Object());
}

void SaveNotice::Update() {
    const auto* store = GetWorld().System<engine::SettingsStore>();
    if (!store) return;
    const bool unsaved = store->State() == engine::SettingsStore::SaveState::Unsaved;
    if (unsaved == toldUnsaved_) return;
    toldUnsaved_ = unsaved;
    Show(unsaved ? kCannotSave : kSaved);
}

void SaveNotice::Show(std::string_view message) {
    engine::Log::Info("{}", message);
    // A newer message replaces an older one, and cancels its hiding.
    StopAllRoutines();
    StartRoutine(Message(std::string(message)));
}

engine::Routine SaveNotice::Message(std::string message) {
    engine::SceneObject* panel = messagePanel.Get();
    if (!panel) co_return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
    co_await engine::Wait::RealSeconds(kMessageSeconds);
    // The handle is resolved again because the panel can be destroyed during the wait.
    if (engine::SceneObject* shown = messagePanel.Get()) shown->SetActive(false);
}

}  // namespace game
