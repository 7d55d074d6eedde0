#include "game/story/StoryManager.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/SoundNames.h"
#include "game/mission/GameManager.h"
#include "game/mission/HudMenuListener.h"

namespace game {

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void StoryManager::OnCreate() {
    Instance = this;
}

void StoryManager::Start() {
    Instance = this;
    SetShown(extractionPoint, false);
    if (engine::Text* text = objectiveText.Get()) text->SetText(intelObjective);
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->SetBgMusicVolume(SoundNames::MainMenu, GameManager::kMenuMusicVolume);
    ShowMessage(briefingLine);
}

StoryManager* StoryManager::Find(const engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("StoryManager");
    return object ? object->GetComponent<StoryManager>() : nullptr;
}

void StoryManager::ShowMessage(const std::string& line) {
    if (line.empty()) return;
    if (HudMenuListener* hud = HudMenuListener::Instance.Get(); hud && hud->IsActiveAndEnabled())
        hud->ShowDialogue(line);
}

void StoryManager::TakeIntel() {
    if (intelTaken || clearing_ || failing_) return;
    intelTaken = true;
    engine::Log::Info("story: intelligence taken");
    if (engine::Text* text = objectiveText.Get()) text->SetText(exitObjective);
    SetShown(extractionPoint, true);
    ShowMessage(intelLine);
}

void StoryManager::Extract() {
    if (!intelTaken || clearing_ || failing_) return;
    clearing_ = true;
    engine::Log::Info("story: extracted");
    StartRoutine("ClearRoutine", ClearRoutine());
}

void StoryManager::FailMenu() {
    if (failing_ || clearing_) return;
    failing_ = true;
    Constants::isGameOver = true;
    StartRoutine("FailRoutine", FailRoutine());
}

void StoryManager::EndPlay() {
    SetShown(PlayerObj, false);
    SetShown(hudMenu, false);
}

engine::Routine StoryManager::ClearRoutine() {
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    Constants::isLevelClear = true;
    EndPlay();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    OpenScreen("Menus/LevelClearMenu", "ClearBox", clearTitle, clearLine);
}

engine::Routine StoryManager::FailRoutine() {
    SetShown(hudMenu, false);
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    EndPlay();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    OpenScreen("Menus/LevelFailMenu", "FailBox", failTitle, failLine);
}

void StoryManager::OpenScreen(const char* path, const char* boxName, const std::string& title,
                              const std::string& line) {
    engine::SceneObject* screen = GetWorld().Instantiate(path);
    if (!screen) {
        engine::Log::Warn("story manager {}: no screen \"{}\"", Object().Path(), path);
        return;
    }
    engine::SceneObject* box = screen->FindChild(boxName);
    if (!box) return;
    const std::string prefix(boxName, std::string_view(boxName).size() - 3);  // "Clear", "Fail"
    if (engine::SceneObject* o = box->FindChild("Title"); o && !title.empty()) {
        if (auto* text = o->GetComponent<engine::Text>()) text->SetText(title);
    }
    if (engine::SceneObject* o = box->FindChild(prefix + "Line"); o && !line.empty()) {
        if (auto* text = o->GetComponent<engine::Text>()) text->SetText(line);
    }
    // The story pays no bonus: the clear screen's bonus box has nothing to show.
    if (engine::SceneObject* bonus = box->FindChild("Bonus")) bonus->SetActive(false);
}

}  // namespace game
