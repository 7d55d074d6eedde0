/*
 * Plays one mission from the menus to its end screen by injecting touches on named buttons and
 * stepping the world itself. Run checks that the mission is open, presses along a fixed route,
 * waits for the scene and its player, then leaves the controls to a pilot component and only
 * watches for an end screen or a time limit. Frames go through Step, so the beforeFrame hook and a
 * quit take effect in menus, loading and play alike.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoplayPilot.h"
#include "app/StoryBot.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Campaign.h"
#include "game/core/ProgressKeys.h"
#include "game/story/StoryManager.h"

namespace app {

namespace {

constexpr int kBotTouchId = 91;
constexpr float kMissionLowHealth = 75.0f;  // health below which the mission bot heals

bool Showing(const engine::World& world, const char* tag) {
    return world.FindWithTag(tag) != nullptr;
}

// Presses a button that is there now; false, pressing nothing, when it is not.
bool PressIfThere(engine::World& world, const std::string& name,
                  const AutoplayBot::Options& options) {
    engine::Input* input = world.System<engine::Input>();
    std::string error;
    glm::vec2 point;
    if (!input || !engine::UiQuery::PressPoint(world, name, point, error)) return false;
    input->InjectTouchDown(kBotTouchId, point);
    // One frame with the finger down and one after it lifts, so the interface gets to see both
    // states.
    AutoplayBot::Step(world, options);
    input->InjectTouchUp(kBotTouchId);
    AutoplayBot::Step(world, options);
    return true;
}

}  // namespace

void AutoplayBot::Step(engine::World& world, const Options& options) {
    // A hook that returns false asks for a quit, and the next test then skips this very frame.
    if (options.beforeFrame && !options.beforeFrame()) world.RequestQuit();
    if (!world.QuitRequested()) world.Step(options.frameTime);
}

bool AutoplayBot::PressWhenReady(engine::World& world, const std::string& name,
                                 const Options& options, std::ostream& out, double patience) {
    engine::Input* input = world.System<engine::Input>();
    if (!input) return false;
    const double giveUp = world.clock.RealTime() + patience;
    std::string error;
    glm::vec2 point;
    while (!engine::UiQuery::PressPoint(world, name, point, error)) {
        // A quit has to end the wait too: Step no longer advances anything by then, so the button
        // could never appear.
        if (world.clock.RealTime() > giveUp || world.QuitRequested()) {
            out << "bot: cannot press " << name << ": " << error << "\n";
            return false;
        }
        Step(world, options);
    }
    input->InjectTouchDown(kBotTouchId, point);
    Step(world, options);
    input->InjectTouchUp(kBotTouchId);
    Step(world, options);
    return true;
}

bool AutoplayBot::StartPilot(engine::World& world, std::ostream& out) {
    // The story is played on its own weapon set, by its own pilot.
    if (game::StoryManager::Find(world)) {
        StoryBot::StartPilot(world, out);
        return true;
    }
    // A pilot already seated is kept as it is, with the hooks and stream it was first given.
    if (world.FindObjectOfType<AutoplayPilot>(true)) return true;
    engine::SceneObject& seat = world.CreateObject("Autoplay Pilot");
    // The seat survives a scene change, so a later mission finds the same pilot again.
    world.DontDestroyOnLoad(&seat);
    auto& pilot = seat.AddComponent<AutoplayPilot>();
    // Holds a reference to the stream, so `out` must outlive the pilot.
    pilot.report = [&out](const std::string& line) { out << line << std::endl; };
    // Called from the pilot's own turn inside a frame, so it must not step the world as
    // PressIfThere does. True means the button was found and touched, not that health rose.
    pilot.useMedikit = [](engine::World& w) {
        std::string error;
        glm::vec2 point;
        engine::Input* input = w.System<engine::Input>();
        if (!input || !engine::UiQuery::PressPoint(w, "UseMedikitButton", point, error))
            return false;
        // Down now, up on the next frame: the pilot runs once per frame.
        input->InjectTouchDown(kBotTouchId + 1, point);
        input->InjectTouchUp(kBotTouchId + 1);
        return true;
    };
    return true;
}

void AutoplayBot::StopPilot(engine::World& world) {
    if (auto* pilot = world.FindObjectOfType<AutoplayPilot>(true)) world.Destroy(&pilot->Object());
}

AutoplayBot::Result AutoplayBot::Run(engine::World& world, const Options& options,
                                     std::ostream& out) {
    const int mission = options.mission;
    auto* store = world.System<engine::SettingsStore>();
    // The stored number counts missions opened beyond the first: with 4 stored, missions 1 to 5
    // pass and 6 returns kLocked. The cap keeps the printed range within the campaign; without a
    // store only mission 1 is open.
    const int unlocked = store ? std::min(store->GetInt(game::ProgressKeys::UnlockedLevels),
                                          game::Campaign::kMissionCount - 1)
                               : 0;
    if (!game::Campaign::Mission(mission) || mission > unlocked + 1) {
        out << "bot: mission " << mission << " is locked; missions 1 to " << unlocked + 1
            << " are open in this store" << std::endl;
        return kLocked;
    }
    if (world.clock.FrameCount() == 0) Step(world, options);

    const int chapter = game::Campaign::ChapterOf(mission);
    const std::vector<std::string> route = {
        "PlayButton",
        "ArmoryPlayButton",
        "MissionModeButton",
        "ModePlayButton",
        "Chapter" + std::to_string(chapter) + "Button",
        "ChapterPlayButton",
        "Mission" + std::to_string(mission) + "Button",
        "MissionStartButton",
    };
    out << "bot: to mission " << mission << " through the menus" << std::endl;
    for (const std::string& button : route) {
        if (button == "ArmoryPlayButton") {
            if (options.inArmory) {
                // Pressing Next doubles as the wait for the armory, so the hook runs only once its
                // button could be pressed.
                if (!PressWhenReady(world, "ArmoryNextButton", options, out)) return kFailed;
                options.inArmory();
            }
            for (int i = 0; i < options.armoryBuys; ++i) {
                if (!PressWhenReady(world, "ArmoryNextButton", options, out)) return kFailed;
                const int cash = store ? store->GetInt(game::ProgressKeys::TotalCash) : 0;
                // The press has stepped two frames by the time cash is read again; a changed total
                // is what tells a purchase from a press that bought nothing.
                if (PressIfThere(world, "ArmoryBuyButton", options) && store &&
                    store->GetInt(game::ProgressKeys::TotalCash) != cash)
                    out << "bot: bought a gun, cash " << cash << " -> "
                        << store->GetInt(game::ProgressKeys::TotalCash) << std::endl;
            }
        }
        if (!PressWhenReady(world, button, options, out)) return kFailed;
    }
    // The loading panel, then the mission scene and its player.
    const double loadBy = world.clock.RealTime() + 30.0;
    // The scene's name alone is not enough, since the pilot needs a player to steer.
    while (!(world.ActiveScene().name == "Chapters" && world.FindWithTag("Player"))) {
        if (world.clock.RealTime() > loadBy || world.QuitRequested()) {
            out << "bot: the mission did not load" << std::endl;
            return kFailed;
        }
        Step(world, options);
    }
    out << "bot: mission " << mission << " started" << std::endl;
    StartPilot(world, out);
    // A mission gives no shop between fights: the medikits brought are best used before a
    // crowd's fire can take the last half of the bar in one burst (mission 20 cleared 39 of
    // 50 seeds this way, 33 at the pilot's survival threshold).
    if (auto* pilot = world.FindObjectOfType<AutoplayPilot>()) pilot->lowHealth = kMissionLowHealth;

    const double start = world.clock.GameTime();
    // A second limit, in real time, ends a run whose game time stands still: 600 s of play allows
    // 600 * 4 + 60 = 2460 s.
    const double stalledBy = world.clock.RealTime() + options.timeoutSeconds * 4 + 60;
    while (true) {
        if (Showing(world, "ClearMenu")) {
            // Let the clear screen pay its bonus and unlock the next mission first.
            for (int i = 0; i < 30; ++i) Step(world, options);
            out << "bot: mission " << mission << " cleared in "
                << static_cast<int>(world.clock.GameTime() - start) << " s" << std::endl;
            return kCleared;
        }
        if (Showing(world, "FailedMenu")) {
            out << "bot: mission " << mission << " failed after "
                << static_cast<int>(world.clock.GameTime() - start) << " s" << std::endl;
            return kFailed;
        }
        // Tested after the end screens, so a mission that ends on its last allowed frame keeps its
        // result. A quit is reported as a timeout too.
        if (world.clock.GameTime() - start > options.timeoutSeconds ||
            world.clock.RealTime() > stalledBy || world.QuitRequested()) {
            out << "bot: mission " << mission << " timed out after "
                << static_cast<int>(world.clock.GameTime() - start) << " s of game time"
                << std::endl;
            return kTimedOut;
        }
        Step(world, options);
    }
}

}  // namespace app
