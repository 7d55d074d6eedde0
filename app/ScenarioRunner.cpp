#include "app/ScenarioRunner.h"

#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"

namespace app {

namespace {
// A finger id away from what a person's fingers would use.
constexpr int kScriptTouchId = 90;
// A wait in game time gives up when real time runs this far past it (time scale 0).
constexpr double kStalledWaitSlack = 60.0;
}  // namespace

ScenarioRunner::ScenarioRunner(engine::World& world, float frameTime, std::ostream& out)
    : world_(world), frameTime_(frameTime), out_(out) {
    bot_ = [this](engine::World& w) { return AutoplayBot::StartPilot(w, out_); };
}

ScenarioRunner::Result ScenarioRunner::Run(const ScenarioScript& script) {
    // The first screen opens on the first frame: the script starts where a player would.
    if (world_.clock.FrameCount() == 0) StepFrames(1);
    for (const ScenarioCommand& command : script.Commands()) {
        if (!Execute(command)) return kExpectationFailed;
        if (world_.QuitRequested()) {
            out_ << "line " << command.line << ": the game quit\n";
            break;
        }
    }
    out_ << "script ended\n";
    return kEnded;
}

bool ScenarioRunner::Fail(const ScenarioCommand& command, const std::string& what) {
    out_ << "FAILED line " << command.line << ": " << what << "\n";
    out_.flush();
    return false;
}

void ScenarioRunner::StepFrames(int frames) {
    for (int i = 0; i < frames && !world_.QuitRequested(); ++i) world_.Step(frameTime_);
}

bool ScenarioRunner::Press(const ScenarioCommand& command) {
    std::string error;
    glm::vec2 point;
    engine::Input* input = world_.System<engine::Input>();
    if (!input) return Fail(command, "press " + command.name + ": no input");
    if (!engine::UiQuery::PressPoint(world_, command.name, point, error))
        return Fail(command, "press " + command.name + ": " + error);
    out_ << "press " << command.name << "\n";
    input->InjectTouchDown(kScriptTouchId, point);
    StepFrames(1);
    input->InjectTouchUp(kScriptTouchId);
    StepFrames(1);
    return true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& command) {
    auto* store = world_.System<engine::SettingsStore>();
    switch (command.op) {
        case ScenarioOp::Press:
            return Press(command);
        case ScenarioOp::Wait: {
            const double end = world_.clock.GameTime() + command.number - 1e-9;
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
            const double end = world_.clock.RealTime() + command.number - 1e-9;
            while (world_.clock.RealTime() < end && !world_.QuitRequested()) StepFrames(1);
            return true;
        }
        case ScenarioOp::Frames:
            StepFrames(static_cast<int>(command.number));
            return true;
        case ScenarioOp::Key: {
            engine::Input* input = world_.System<engine::Input>();
            if (!input) return Fail(command, "key back: no input");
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
            out_ << command.name << " = "
                 << (store->HasKey(command.name) ? std::to_string(store->GetInt(command.name))
                                                 : std::string("(missing)"))
                 << "\n";
            return true;
        case ScenarioOp::ExpectKey: {
            if (!store) return Fail(command, "no progress store");
            const int want = static_cast<int>(command.number);
            const int got = store->GetInt(command.name);
            if (got != want || !store->HasKey(command.name))
                return Fail(command, "expect-key " + command.name + " " + std::to_string(want) +
                                         ": saw " +
                                         (store->HasKey(command.name) ? std::to_string(got)
                                                                      : std::string("(missing)")));
            return true;
        }
        case ScenarioOp::PrintState: {
            std::string text;
            if (!game::Constants::FieldText(command.name, text))
                return Fail(command, "print-state: no field '" + command.name + "'");
            out_ << command.name << " = " << text << "\n";
            return true;
        }
        case ScenarioOp::PrintText:
        case ScenarioOp::ExpectText: {
            std::string error;
            engine::Text* text = engine::UiQuery::FindText(world_, command.name, error);
            if (!text) return Fail(command, command.name + ": " + error);
            if (command.op == ScenarioOp::PrintText) {
                out_ << command.name << " = \"" << text->GetText() << "\"\n";
                return true;
            }
            if (text->GetText() != command.text)
                return Fail(command, "expect-text " + command.name + " \"" + command.text +
                                         "\": saw \"" + text->GetText() + "\"");
            return true;
        }
        case ScenarioOp::ExpectScene:
            if (world_.ActiveScene().name != command.name)
                return Fail(command, "expect-scene " + command.name + ": saw \"" +
                                         world_.ActiveScene().name + "\"");
            return true;
        case ScenarioOp::ExpectActive:
            if (engine::UiQuery::Objects(world_, command.name).empty())
                return Fail(command,
                            "expect-active " + command.name + ": no active object of that name");
            return true;
        case ScenarioOp::Screenshot:
            if (!screenshot_) {
                out_ << "line " << command.line << ": screenshot skipped (no window)\n";
                return true;
            }
            if (!screenshot_(command.name))
                return Fail(command, "screenshot " + command.name + " not written");
            return true;
        case ScenarioOp::Bot:
            if (!bot_ || !bot_(world_))
                return Fail(command, "bot on: no autoplay bot is available here");
            return true;
    }
    return Fail(command, "unknown command");
}

}  // namespace app
