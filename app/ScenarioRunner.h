#pragma once
// ScenarioRunner: runs a scenario script against a live World, the way a person would
// play: buttons are pressed through the real pointer routing, waits step whole frames.
// Every line it prints goes to `out`, next to the game's own log.
#include <functional>
#include <ostream>
#include <string>

#include "app/ScenarioScript.h"

namespace engine {
class World;
}

namespace app {

class ScenarioRunner {
public:
    enum Result { kEnded = 0, kExpectationFailed = 1, kMalformed = 2 };

    ScenarioRunner(engine::World& world, float frameTime, std::ostream& out);

    // Window mode: the runner can write screenshots.
    void SetScreenshotWriter(std::function<bool(const std::string& path)> writer) {
        screenshot_ = std::move(writer);
    }
    // `bot on`: hands the controls to the autoplay bot (AutoplayBot's pilot by default).
    void SetBotStarter(std::function<bool(engine::World&)> starter) { bot_ = std::move(starter); }
    // `bot off`: takes the controls back (AutoplayBot's pilot by default).
    void SetBotStopper(std::function<void(engine::World&)> stopper) {
        botOff_ = std::move(stopper);
    }

    Result Run(const ScenarioScript& script);

private:
    bool Execute(const ScenarioCommand& command);
    bool Fail(const ScenarioCommand& command, const std::string& what);
    void StepFrames(int frames);
    bool Press(const ScenarioCommand& command);
    // An expect command: whether it holds now; if not, what was seen instead in `what`.
    bool Check(const ScenarioCommand& command, std::string& what);
    bool WaitUntil(const ScenarioCommand& command);
    void PrintHealth();

    engine::World& world_;
    float frameTime_;
    std::ostream& out_;
    std::function<bool(const std::string&)> screenshot_;
    std::function<bool(engine::World&)> bot_;
    std::function<void(engine::World&)> botOff_;
};

}  // namespace app
