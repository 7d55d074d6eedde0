/*
 * Presses through the menus into the survival scene, hands the controls to the pilot, then watches
 * the run from outside. Each turn of the loop reads the HUD and the player's state, may buy a
 * medikit, and steps the world one frame. Waves are known only from the message panel's text, so a
 * change to that wording has to be matched in the constants here. One set of step options, with
 * the frame time and the per-frame callback, goes to each button press and step.
 */
#include "app/SurvivalBot.h"

#include <string>
#include <string_view>

#include "app/AutoplayBot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/ProgressKeys.h"
#include "game/mission/MedikitMenuListener.h"

namespace app {

namespace {

constexpr std::string_view kStarted = "Wave Number ";
constexpr std::string_view kEndedPrefix = "Wave ";
constexpr std::string_view kEndedSuffix = " Ended";

// What the HUD's message panel says now; empty while it is hidden.
std::string HudMessage(const engine::World& world) {
    // A panel that is not found is no error here: the empty text counts as no wave in WaveOf.
    std::string error;
    engine::Text* text = engine::UiQuery::FindText(world, "DialogPanel", error);
    return text ? text->GetText() : std::string();
}

int Cash(const engine::World& world) {
    auto* store = world.System<engine::SettingsStore>();
    return store ? store->GetInt(game::ProgressKeys::TotalCash) : 0;
}

float Health(const engine::World& world) {
    engine::SceneObject* player = world.FindWithTag("Player");
    auto* vitals = player ? player->GetComponent<framework::PlayerVitals>() : nullptr;
    // Zero stands for no player, no vitals and a dead player alike; the purchase check in Run
    // relies on it.
    return vitals && !vitals->dead ? vitals->hitPoints : 0.0f;
}

bool Shown(const engine::World& world, std::string_view name) {
    return !engine::UiQuery::Objects(world, name).empty();
}

// The wave a message announces, and whether it is the end of it; 0 for any other text.
int WaveOf(const std::string& message, bool& ended) {
    // Reads plain decimal digits, "12" as 1 and then 1 * 10 + 2; any other character, or no
    // digits, gives 0, which callers take as no wave.
    const auto number = [](std::string_view digits) {
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const std::string_view text = message;
    if (text.starts_with(kStarted)) {
        ended = false;
        return number(text.substr(kStarted.size()));
    }
    // "Wave Number 3" also begins with this prefix; the suffix tells the two apart. For "Wave 3
    // Ended", 12 characters less 5 and 6 leave one, the "3".
    if (text.starts_with(kEndedPrefix) && text.ends_with(kEndedSuffix)) {
        ended = true;
        return number(text.substr(kEndedPrefix.size(),
                                  text.size() - kEndedPrefix.size() - kEndedSuffix.size()));
    }
    return 0;
}

// Low on health with no medikit left: the HUD's shop, one medikit, back to the fight.
bool BuyMedikit(engine::World& world, const AutoplayBot::Options& steps, std::ostream& out) {
    if (!AutoplayBot::PressWhenReady(world, "BuyMedikitButton", steps, out, 1.0)) return false;
    const bool bought = AutoplayBot::PressWhenReady(world, "MedikitBuy1Button", steps, out, 2.0);
    // Pressed whether or not the purchase went through, so a failed one does not leave the shop
    // open; only the purchase decides the result.
    AutoplayBot::PressWhenReady(world, "MedikitCloseButton", steps, out, 2.0);
    return bought;
}

}  // namespace

SurvivalBot::Result SurvivalBot::Run(engine::World& world, const Options& options,
                                     std::ostream& out) {
    AutoplayBot::Options steps;
    steps.frameTime = options.frameTime;
    steps.beforeFrame = options.beforeFrame;
    if (world.clock.FrameCount() == 0) AutoplayBot::Step(world, steps);
    out << "bot: to survival through the menus" << std::endl;
    for (const char* button :
         {"PlayButton", "ArmoryPlayButton", "SurvivalModeButton", "ModePlayButton"}) {
        if (!AutoplayBot::PressWhenReady(world, button, steps, out)) return kFailed;
    }
    const double loadBy = world.clock.RealTime() + 30.0;
    // The scene's name alone is not enough: the player must exist too before the pilot is started.
    while (!(world.ActiveScene().name == "Survival" && world.FindWithTag("Player"))) {
        if (world.clock.RealTime() > loadBy) {
            out << "bot: the survival scene did not load" << std::endl;
            return kFailed;
        }
        AutoplayBot::Step(world, steps);
    }
    out << "bot: survival started with " << Cash(world) << " cash" << std::endl;
    AutoplayBot::StartPilot(world, out);

    const double timeout =
        options.timeoutSeconds > 0.0 ? options.timeoutSeconds : 180.0 * options.waves + 60.0;
    const double start = world.clock.GameTime();
    // A second limit on the real clock, for when game time stands still. Ten waves give 1860 game
    // seconds by default, and so 7500 real ones.
    const double stalledBy = world.clock.RealTime() + timeout * 4 + 60;
    std::string lastMessage;
    int ended = 0;
    double nextPurchase = 0.0;
    while (true) {
        // Looked at before the message, so a fail screen outweighs a wave end showing in the same
        // frame.
        if (world.FindWithTag("FailedMenu")) {
            out << "bot: the fail screen opened after " << ended << " waves, "
                << static_cast<int>(world.clock.GameTime() - start) << " s, cash " << Cash(world)
                << std::endl;
            return kFailed;
        }
        const std::string message = HudMessage(world);
        // A message stays up over many frames; acting only on a change counts it once.
        if (message != lastMessage) {
            lastMessage = message;
            bool isEnd = false;
            if (const int wave = WaveOf(message, isEnd)) {
                out << "bot: wave " << wave << (isEnd ? " ended" : " started") << ", cash "
                    << Cash(world) << ", health " << static_cast<int>(Health(world)) << std::endl;
                // Counts the end messages seen, not the wave's number, and only after the line
                // above has been printed.
                if (isEnd && ++ended >= options.waves) return kSurvived;
            }
        }
        const double now = world.clock.GameTime();
        const float health = Health(world);
        if (health > 0.0f && health < options.buyBelowHealth && now >= nextPurchase &&
            !Shown(world, "UseMedikitButton") && Shown(world, "BuyMedikitButton") &&
            Cash(world) >= game::MedikitMenuListener::kPrices[0].price) {
            // Set before the attempt, so a failed purchase also waits five game seconds before the
            // next try.
            nextPurchase = now + 5.0;
            if (BuyMedikit(world, steps, out))
                out << "bot: bought a medikit, cash " << Cash(world) << std::endl;
        }
        // A quit, such as a closed window, is reported as a time-out too.
        if (now - start > timeout || world.clock.RealTime() > stalledBy || world.QuitRequested()) {
            out << "bot: timed out after " << ended << " waves, " << static_cast<int>(now - start)
                << " s of game time" << std::endl;
            return kTimedOut;
        }
        AutoplayBot::Step(world, steps);
    }
}

}  // namespace app
