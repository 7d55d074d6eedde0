/*
 * Carries out a parsed script one command at a time against a world, stepping the frames itself
 * with a fixed frame time. Run hands each command to Execute, and the first one that fails ends
 * the run through Fail. Check judges an expectation without stepping a frame or printing, so
 * Execute can ask it once and WaitUntil can ask it again after each frame. Every loop that steps
 * frames also stops once the world has been asked to quit.
 */
#include "app/ScenarioRunner.h"

#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "framework/player/PlayerVitals.h"
#include "game/core/Constants.h"

namespace app {

namespace {
// A finger id away from what a person's fingers would use.
constexpr int kScriptTouchId = 90;
// A wait in game time gives up when real time runs this far past it (time scale 0).
constexpr double kStalledWaitSlack = 60.0;
// A text as a script writes it: line breaks as \\n.
std::string Shown(const std::string& text) {
    // Only the line break is replaced. Quotes and backslashes pass through unchanged, so the
    // result keeps a text on one output line but is not a full escape.
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

ScenarioRunner::ScenarioRunner(engine::World& world, float frameTime, std::ostream& out)
    : world_(world), frameTime_(frameTime), out_(out) {
    // The lambda reaches `out_` through `this`, so it must not be called once the runner is gone,
    // and a copy of the runner would still carry a pointer to the first one.
    bot_ = [this](engine::World& w) { return AutoplayBot::StartPilot(w, out_); };
    botOff_ = [](engine::World& w) { AutoplayBot::StopPilot(w); };
}

ScenarioRunner::Result ScenarioRunner::Run(const ScenarioScript& script) {
    // The first screen opens on the first frame: the script starts where a player would.
    if (world_.clock.FrameCount() == 0) StepFrames(1);
    for (const ScenarioCommand& command : script.Commands()) {
        if (!Execute(command)) return kExpectationFailed;
        // A quit is looked for after the command has succeeded. It skips the remaining commands
        // but still counts as a normal end, not as a failed expectation.
        if (world_.QuitRequested()) {
            out_ << "line " << command.line << ": the game quit\n";
            break;
        }
    }
    out_ << "script ended\n";
    return kEnded;
}

// The result is always false, so a caller can report and leave in one return statement. The flush
// gets the line out before the run winds down.
bool ScenarioRunner::Fail(const ScenarioCommand& command, const std::string& what) {
    out_ << "FAILED line " << command.line << ": " << what << "\n";
    out_.flush();
    return false;
}

void ScenarioRunner::StepFrames(int frames) {
    // The quit flag is read before each step, so fewer frames than asked may run; a count of zero
    // or less runs none.
    for (int i = 0; i < frames && !world_.QuitRequested(); ++i) world_.Step(frameTime_);
}

// The one of the pressable buttons matching `name` that a finger at its centre reaches: of
// panels stacked alike, the one on top.
static bool TopPressPoint(const engine::World& world, const std::string& name, glm::vec2& point,
                          std::string& error) {
    const auto* ui = world.System<engine::UiSystem>();
    const auto buttons = engine::UiQuery::PressableButtons(world, name);
    if (buttons.empty()) {
        error = "no pressable button of that name";
        return false;
    }
    std::vector<glm::vec2> reached;
    for (engine::Button* button : buttons) {
        const auto* rect = button->Object().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 centre = engine::UiQuery::ScreenCentre(*rect);
        // A button counts when the press handler found at its centre is that same button. With no
        // UI system there is nothing to test against, so each match counts as reached.
        if (!ui || ui->PressHandlerAt(centre) == button) reached.push_back(centre);
    }
    // Exactly one must remain. Of three stacked matches with two covered, the top one is pressed;
    // two side by side are both reached, and that is an error because the name does not decide
    // between them.
    if (reached.size() != 1) {
        error = reached.empty() ? std::to_string(buttons.size()) + " match, every one covered"
                                : std::to_string(reached.size()) + " match and none covers another";
        return false;
    }
    point = reached.front();
    return true;
}

bool ScenarioRunner::Press(const ScenarioCommand& command) {
    const char* verb = command.op == ScenarioOp::PressTop ? "press-top " : "press ";
    std::string error;
    glm::vec2 point;
    engine::Input* input = world_.System<engine::Input>();
    if (!input) return Fail(command, verb + command.name + ": no input");
    // Both lookups fill `point` on success and `error` on failure, so neither may be read before
    // `found` is known.
    const bool found = command.op == ScenarioOp::PressTop
                           ? TopPressPoint(world_, command.name, point, error)
                           : engine::UiQuery::PressPoint(world_, command.name, point, error);
    if (!found) return Fail(command, verb + command.name + ": " + error);
    // Written before the frames run, so it comes ahead of any output the press itself causes.
    out_ << verb << command.name << "\n";
    input->InjectTouchDown(kScriptTouchId, point);
    // The finger stays down for one whole frame and its release gets a frame of its own, so the UI
    // sees two separate events and has handled the release before the next command runs.
    StepFrames(1);
    input->InjectTouchUp(kScriptTouchId);
    StepFrames(1);
    return true;
}

// Returns true when the script may go on. Each false comes from Fail, directly or through a
// helper, so a failure has been written out by the time Run sees it.
bool ScenarioRunner::Execute(const ScenarioCommand& command) {
    auto* store = world_.System<engine::SettingsStore>();
    switch (command.op) {
        case ScenarioOp::Press:
        case ScenarioOp::PressTop:
            return Press(command);
        case ScenarioOp::Wait: {
            // The small allowance absorbs rounding in the summed frame times: without it, a total
            // a hair under the target would cost one more frame.
            const double end = world_.clock.GameTime() + command.number - 1e-9;
            // The limit is on the real clock, which is what ends the loop when game time stands
            // still: a wait of 5 seconds gives up once 65 real seconds have passed.
            const double giveUp = world_.clock.RealTime() + command.number + kStalledWaitSlack;
            while (world_.clock.GameTime() < end && !world_.QuitRequested()) {
                if (world_.clock.RealTime() > giveUp)
                    return Fail(command, "wait: game time is not running (time scale " +
                                             std::to_string(world_.clock.TimeScale()) + ")");
                StepFrames(1);
            }
            return true;
        }
        case ScenarioOp::WaitReal: {
            // This wait goes by the real clock itself, so it needs no separate limit for a stopped
            // game.
            const double end = world_.clock.RealTime() + command.number - 1e-9;
            while (world_.clock.RealTime() < end && !world_.QuitRequested()) StepFrames(1);
            return true;
        }
        case ScenarioOp::Frames:
            // The fraction is cut off, so 2.9 runs two frames.
            StepFrames(static_cast<int>(command.number));
            return true;
        case ScenarioOp::Key: {
            engine::Input* input = world_.System<engine::Input>();
            if (!input) return Fail(command, "key back: no input");
            // Back is the one key this command sends; like a touch, it is held for a frame and
            // then released for a frame.
            input->InjectKeyDown(engine::KeyCode::Back);
            StepFrames(1);
            input->InjectKeyUp(engine::KeyCode::Back);
            StepFrames(1);
            return true;
        }
        case ScenarioOp::SetKey:
            if (!store) return Fail(command, "no progress store");
            store->SetInt(command.name, static_cast<int>(command.number));
            return true;
        case ScenarioOp::PrintKey:
            if (!store) return Fail(command, "no progress store");
            // The key is tested first so that a missing one is not printed as if it were a stored
            // number.
            out_ << command.name << " = "
                 << (store->HasKey(command.name) ? std::to_string(store->GetInt(command.name))
                                                 : std::string("(missing)"))
                 << "\n";
            return true;
        case ScenarioOp::PrintState: {
            std::string text;
            if (!game::Constants::FieldText(command.name, text))
                return Fail(command, "print-state: no field '" + command.name + "'");
            out_ << command.name << " = " << text << "\n";
            return true;
        }
        case ScenarioOp::PrintText: {
            std::string error;
            engine::Text* text = engine::UiQuery::FindText(world_, command.name, error);
            if (!text) return Fail(command, command.name + ": " + error);
            out_ << command.name << " = \"" << Shown(text->GetText()) << "\"\n";
            return true;
        }
        case ScenarioOp::ExpectText:
        case ScenarioOp::ExpectKey:
        case ScenarioOp::ExpectScene:
        case ScenarioOp::ExpectActive:
        case ScenarioOp::ExpectInactive:
        case ScenarioOp::ExpectCount:
        case ScenarioOp::ExpectState:
        case ScenarioOp::ExpectNoKey: {
            std::string what;
            // The left side runs first and fills `what` when the check does not hold, so Fail has
            // its message by the time it is called.
            return Check(command, what) || Fail(command, what);
        }
        case ScenarioOp::WaitUntil:
            return WaitUntil(command);
        case ScenarioOp::PrintHealth:
            PrintHealth();
            return true;
        case ScenarioOp::Screenshot:
            // With no screenshot function the command is skipped and still succeeds, so a script
            // with screenshots can run without a window. A function that is present and reports
            // false does fail the script.
            if (!screenshot_) {
                out_ << "line " << command.line << ": screenshot skipped (no window)\n";
                return true;
            }
            if (!screenshot_(command.name))
                return Fail(command, "screenshot " + command.name + " not written");
            return true;
        case ScenarioOp::Bot:
            // Turning the bot on fails when there is no starter or the starter reports false,
            // while turning it off without a stopper simply succeeds.
            if (!bot_ || !bot_(world_))
                return Fail(command, "bot on: no autoplay bot is available here");
            return true;
        case ScenarioOp::BotOff:
            if (botOff_) botOff_(world_);
            return true;
    }
    // Each case above returns, so only an op without a case arrives here.
    return Fail(command, "unknown command");
}

// Returns true when the expectation holds. `what` is written only on a false result, and after
// several calls it holds the message of the latest failure.
bool ScenarioRunner::Check(const ScenarioCommand& command, std::string& what) {
    auto* store = world_.System<engine::SettingsStore>();
    const std::string& name = command.name;
    switch (command.op) {
        case ScenarioOp::ExpectText: {
            std::string error;
            engine::Text* text = engine::UiQuery::FindText(world_, name, error);
            if (!text) {
                what = name + ": " + error;
                return false;
            }
            // The raw texts are compared, line breaks included, and must match in full; Shown is
            // used for the message alone.
            if (text->GetText() == command.text) return true;
            what = "expect-text " + name + " \"" + Shown(command.text) + "\": saw \"" +
                   Shown(text->GetText()) + "\"";
            return false;
        }
        case ScenarioOp::ExpectKey: {
            if (!store) {
                what = "no progress store";
                return false;
            }
            const int want = static_cast<int>(command.number);
            // HasKey comes first so that a missing key cannot pass for a stored 0.
            if (store->HasKey(name) && store->GetInt(name) == want) return true;
            what = "expect-key " + name + " " + std::to_string(want) + ": saw " +
                   (store->HasKey(name) ? std::to_string(store->GetInt(name))
                                        : std::string("(missing)"));
            return false;
        }
        case ScenarioOp::ExpectNoKey:
            if (!store) {
                what = "no progress store";
                return false;
            }
            if (!store->HasKey(name)) return true;
            // An integer key reads as an empty text.
            what = "expect-no-key " + name + ": it holds " +
                   (store->GetString(name).empty() ? std::to_string(store->GetInt(name))
                                                   : "\"" + store->GetString(name) + "\"");
            return false;
        case ScenarioOp::ExpectScene:
            if (world_.ActiveScene().name == name) return true;
            what = "expect-scene " + name + ": saw \"" + world_.ActiveScene().name + "\"";
            return false;
        case ScenarioOp::ExpectActive:
            if (!engine::UiQuery::Objects(world_, name).empty()) return true;
            what = "expect-active " + name + ": no active object of that name";
            return false;
        case ScenarioOp::ExpectInactive:
        case ScenarioOp::ExpectCount: {
            // Expecting an object to be inactive is the same as expecting a count of 0. Expecting
            // 3 with two active fails with ": 2 active" at the end.
            const int want =
                command.op == ScenarioOp::ExpectCount ? static_cast<int>(command.number) : 0;
            const int got = static_cast<int>(engine::UiQuery::Objects(world_, name).size());
            if (got == want) return true;
            what = (command.op == ScenarioOp::ExpectCount
                        ? "expect-count " + name + " " + std::to_string(want)
                        : "expect-inactive " + name) +
                   ": " + std::to_string(got) + " active";
            return false;
        }
        case ScenarioOp::ExpectState: {
            std::string text;
            if (!game::Constants::FieldText(name, text)) {
                what = "expect-state: no field '" + name + "'";
                return false;
            }
            // The field is compared as text, so a value written as "1" does not match one that
            // prints as "1.0".
            if (text == command.text) return true;
            what = "expect-state " + name + " " + command.text + ": saw " + text;
            return false;
        }
        default:
            what = "not an expect command";
            return false;
    }
}

bool ScenarioRunner::WaitUntil(const ScenarioCommand& command) {
    // The command must carry a condition, since front() on an empty container is undefined.
    const ScenarioCommand& condition = command.condition.front();
    // Real time, so a condition can be waited for over the stopped game.
    const double end = world_.clock.RealTime() + command.number + 1e-9;
    std::string what;
    // The condition is tested before the clock, so one that already holds succeeds without
    // stepping a frame. The allowance is added here, not taken off as in the plain waits, so
    // landing exactly on the deadline still allows one more frame and check.
    while (!Check(condition, what)) {
        // A quit while waiting counts as a failure here, unlike in the plain waits, because the
        // condition was not met.
        if (world_.clock.RealTime() >= end || world_.QuitRequested()) {
            // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
            std::ostringstream seconds;
            seconds << command.number;
            return Fail(command, "wait-until, after " + seconds.str() + " s: " + what);
        }
        StepFrames(1);
    }
    return true;
}

void ScenarioRunner::PrintHealth() {
    const auto* vitals = world_.FindObjectOfType<framework::PlayerVitals>();
    // Having no player is reported but is not a failure; the script goes on.
    if (!vitals) {
        out_ << "health: no player\n";
        return;
    }
    // The line is put together in a stream of its own, so number formatting set on `out_` does not
    // change how the hit points read.
    std::ostringstream line;
    line << "health = " << vitals->hitPoints << " / " << vitals->maxHitPoints
         << (vitals->dead ? " (dead)" : "") << "\n";
    out_ << line.str();
}

}  // namespace app
