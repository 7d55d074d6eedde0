/*
 * Starts the complete game inside a test world and plays it through its own menus. The constructor
 * resets the shared constants, adds the host's systems, swaps in silent sounds and boots, in that
 * order; the destructor shuts the world down. The Play methods chain Press calls, wait for the
 * scene to load by name, then step two frames so its managers are running before the test looks.
 * KillEnemy takes one soldier out, either by damage or by doing the mission's counting itself.
 */
#include "tests/game/support/GameSession.h"

#include <gtest/gtest.h>

#include "app/Host.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipRecipes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiQuery.h"
#include "framework/npc/TacticalAgent.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"
#include "tests/support/UiDriver.h"

namespace game_test {

namespace {

// Sounds are heard by no test: short silent clips under any name spare every session the
// making of the menu music.
class SilentClips : public engine::ClipRecipes {
public:
    bool Has(std::string_view) const override { return true; }
    engine::AudioClipPtr Make(std::string_view name) const override {
        // One channel of 400 zero samples at 8000 a second, so a clip lasts 0.05 s.
        return engine::AudioClip::Create(std::string(name), 1, 8000, std::vector<float>(400, 0.0f));
    }
};

}  // namespace

GameSession::GameSession() : GameSession(std::string()) {}

GameSession::GameSession(const std::string& storePath,
                         const engine::SettingsStore::Options& storeOptions) {
    // The constants are static and outlive a session, so a second test in the same process would
    // otherwise start with the first one's mode and counts.
    game::Constants::ResetForNewRun();
    app::HostOptions host;
    host.storePath = storePath;
    app::Host::AddSystems(t_.GetWorld(), host, true, storeOptions);
    // Has to come before Boot, so that clips made while booting already come from the silent
    // recipes.
    if (auto* audio = t_->System<engine::AudioSystem>())
        audio->Clips().SetRecipes(std::make_shared<SilentClips>());
    // An EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(app::Host::Boot(t_.GetWorld()));
    t_.Step(2);
}

GameSession::~GameSession() {
    t_->Shutdown();
}

engine::SettingsStore& GameSession::Store() {
    return *t_->System<engine::SettingsStore>();
}

bool GameSession::Press(std::string_view button) {
    return testing_support::UiDriver::Press(t_, button);
}

std::string GameSession::Text(std::string_view name) {
    return testing_support::UiDriver::TextOf(t_.GetWorld(), name);
}

bool GameSession::Shown(std::string_view name) {
    return !engine::UiQuery::Objects(t_.GetWorld(), name).empty();
}

int GameSession::CountTagged(std::string_view tag) {
    return static_cast<int>(t_->FindAllWithTag(tag).size());
}

void GameSession::BackKey() {
    auto* input = t_->System<engine::Input>();
    // Down and up go in separate frames, so the game sees the key held for one whole frame before
    // its release.
    input->InjectKeyDown(engine::KeyCode::Back);
    t_.Step();
    input->InjectKeyUp(engine::KeyCode::Back);
    t_.Step();
}

void GameSession::PlayMission(int mission) {
    // A failed ASSERT leaves only this method; the calling test runs on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(Press("PlayButton"));
    PlayMissionFromArmory(mission);
}

void GameSession::PlayMissionFromArmory(int mission) {
    // The chapter's button is named from the mission number, so callers pass the mission alone.
    const int chapter = game::Campaign::ChapterOf(mission);
    ASSERT_TRUE(Press("ArmoryPlayButton"));
    ASSERT_TRUE(Press("MissionModeButton"));
    ASSERT_TRUE(Press("ModePlayButton"));
    ASSERT_TRUE(Press("Chapter" + std::to_string(chapter) + "Button"));
    ASSERT_TRUE(Press("ChapterPlayButton"));
    ASSERT_TRUE(Press("Mission" + std::to_string(mission) + "Button"));
    ASSERT_TRUE(Press("MissionStartButton"));
    // The scene loads over several frames; the wait gives up, and fails, after 5 s.
    ASSERT_TRUE(t_.StepUntil([this] { return t_->ActiveScene().name == "Chapters"; }, 5.0));
    t_.Step(2);  // the mission manager's first frame
}

void GameSession::PlaySurvival() {
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(Press("ArmoryPlayButton"));
    ASSERT_TRUE(Press("SurvivalModeButton"));
    ASSERT_TRUE(Press("ModePlayButton"));
    ASSERT_TRUE(t_.StepUntil([this] { return t_->ActiveScene().name == "Survival"; }, 5.0));
    t_.Step(2);  // the managers' first frame
}

void GameSession::PlayStory() {
    ASSERT_TRUE(Press("PlayButton"));
    ASSERT_TRUE(Press("ArmoryPlayButton"));
    ASSERT_TRUE(Press("StoryModeButton"));
    ASSERT_TRUE(Press("ModePlayButton"));
    ASSERT_TRUE(Press("StoryStartButton"));
    ASSERT_TRUE(t_.StepUntil([this] { return t_->ActiveScene().name == "Story"; }, 5.0));
    t_.Step(2);  // the story manager's first frame
}

void GameSession::KillEnemy() {
    engine::SceneObject* soldier = t_->FindWithTag("Flesh");
    ASSERT_NE(soldier, nullptr) << "no enemy left to kill";
    // Returns before the counting below, since the death step counts this soldier and a second
    // count would end the mission one kill early.
    if (auto* agent = soldier->GetComponent<framework::TacticalAgent>()) {
        // A shot no soldier survives: the soldier's own death step does the rest.
        agent->ApplyDamage(1.0e6f, {0.0f, 0.0f, 1.0f}, agent->Position(), nullptr, true);
        return;
    }
    t_->Destroy(soldier);
    // Only mode 1 keeps the mission count; in survival, mode 2, enemiesLeft stays as it was.
    if (game::Constants::sceneToLoad != 1) return;
    game::Constants::enemiesLeft -= 1;
    // With two left, the first call brings the count to 1 and reports nothing; the second brings
    // it to 0, sets the flag and then tells the manager.
    if (game::Constants::enemiesLeft == 0) {
        game::Constants::allEnemiesDead = true;
        game::GameManager::ReportTo(t_.GetWorld());
    }
}

}  // namespace game_test
