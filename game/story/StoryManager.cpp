/*
 * Runs a two-step objective and its two endings as a small state machine. TakeIntel opens the way
 * for Extract, which starts ClearRoutine, while FailMenu starts FailRoutine. The flags intelTaken,
 * clearing_ and failing_ are set before any waiting begins, so whichever ending comes first shuts
 * out the other. Both routines finish in OpenScreen.
 */
#include "game/story/StoryManager.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/mission/HudMenuListener.h"

namespace game {

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(engine::SceneObject* box, const std::string& child, const std::string& text) {
    engine::SceneObject* o = box ? box->FindChild(child) : nullptr;
    // An empty text leaves the label as the screen's template has it.
    if (auto* label = o ? o->GetComponent<engine::Text>() : nullptr; label && !text.empty())
        label->SetText(text);
}

}  // namespace

void StoryManager::OnCreate() {
    Instance = this;
}

void StoryManager::Start() {
    Instance = this;
    FitScreen();
    SetShown(extractionPoint, false);
    if (engine::Text* text = objectiveText.Get()) text->SetText(intelObjective);
    ShowMessage(briefingLine);
}

// Searches the given world by tag and does not use Instance, so the result belongs to that world.
StoryManager* StoryManager::Find(const engine::World& world) {
    engine::SceneObject* object = world.FindWithTag("StoryManager");
    return object ? object->GetComponent<StoryManager>() : nullptr;
}

void StoryManager::ShowMessage(const std::string& line) {
    if (line.empty()) return;
    // A HUD that is disabled or inactive gets no message, and the line is dropped, not kept for
    // later.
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
    // The extraction point can report on every physics step while the player stands in it, so
    // clearing_ must be set on the first accepted call to keep the routine from starting again.
    if (!intelTaken || clearing_ || failing_) return;
    clearing_ = true;
    engine::Log::Info("story: extracted");
    StartRoutine("ClearRoutine", ClearRoutine());
}

void StoryManager::FailMenu() {
    if (failing_ || clearing_) return;
    failing_ = true;
    // Set at once, whereas ClearRoutine sets isLevelClear only after its first wait.
    Constants::isGameOver = true;
    StartRoutine("FailRoutine", FailRoutine());
}

// The player and HUD stay for the first 2 s. The clear screen opens 2 + 1.5 = 3.5 s after the
// extraction.
engine::Routine StoryManager::ClearRoutine() {
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    Constants::isLevelClear = true;
    RemovePlayer();
    HideEveryThing();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    OpenScreen("Menus/LevelClearMenu", "Clear", clearTitle, clearLine);
}

engine::Routine StoryManager::FailRoutine() {
    // The head rides the body here: the view stays on the fall until the player goes.
    HideEveryThing();
    co_await engine::Wait::Seconds(kEndWaitSeconds);
    RemovePlayer();
    SetShown(loadingPanel, true);
    co_await engine::Wait::Seconds(kLoadingPanelSeconds);
    SetShown(loadingPanel, false);
    OpenScreen("Menus/LevelFailMenu", "Fail", failTitle, failLine);
}

void StoryManager::OpenScreen(const char* path, const char* prefix, const std::string& title,
                              const std::string& line) {
    engine::SceneObject* screen = GetWorld().Instantiate(path);
    if (!screen) {
        engine::Log::Warn("story manager {}: no screen \"{}\"", Object().Path(), path);
        return;
    }
    // Child names are built from the prefix: "Clear" looks for "ClearBox" and, inside it,
    // "ClearLine". Renaming these in a template leaves its own words showing, without a warning.
    engine::SceneObject* box = screen->FindChild(std::string(prefix) + "Box");
    SetText(box, "Title", title);
    SetText(box, std::string(prefix) + "Line", line);
    // The story pays no bonus: the clear screen's bonus box has nothing to show.
    if (engine::SceneObject* bonus = box ? box->FindChild("Bonus") : nullptr)
        bonus->SetActive(false);
}

}  // namespace game
