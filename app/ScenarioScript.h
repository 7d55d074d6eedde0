#pragma once
// ScenarioScript: a scenario file parsed into commands, one per line. Blank lines and
// lines starting with '#' are skipped. A malformed line is reported with its number.
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class ScenarioOp {
    Press,           // press NAME
    PressTop,        // press-top NAME          (the topmost of several)
    Wait,            // wait SECONDS            (game time)
    WaitReal,        // wait-real SECONDS
    Frames,          // frames N
    Key,             // key back
    SetKey,          // set-key KEY INT
    PrintKey,        // print-key KEY
    PrintState,      // print-state FIELD
    PrintText,       // print-text NAME
    ExpectText,      // expect-text NAME TEXT   (TEXT is the rest of the line; \n breaks it)
    ExpectKey,       // expect-key KEY INT
    ExpectScene,     // expect-scene NAME
    ExpectActive,    // expect-active NAME
    ExpectInactive,  // expect-inactive NAME
    ExpectCount,     // expect-count NAME N     (active objects matching)
    ExpectState,     // expect-state FIELD VALUE
    ExpectNoKey,     // expect-no-key KEY
    WaitUntil,       // wait-until CONDITION SECONDS (CONDITION: an expect command)
    PrintHealth,     // print-health
    Screenshot,      // screenshot FILE         (window mode only)
    Bot,             // bot on
    BotOff,          // bot off
};

struct ScenarioCommand {
    ScenarioOp op;
    int line = 0;
    std::string name;   // NAME, KEY, FIELD, FILE
    std::string text;   // TEXT of expect-text
    double number = 0;  // SECONDS, N, INT
    // wait-until: the expect command retried each frame (one entry).
    std::vector<ScenarioCommand> condition;

    bool IsExpectation() const;
};

class ScenarioScript {
public:
    // Parses the whole text; on the first malformed line returns nothing and sets `error`
    // to "line N: ...".
    static std::optional<ScenarioScript> Parse(const std::string& text, std::string& error);
    static std::optional<ScenarioScript> Load(const std::string& path, std::string& error);

    const std::vector<ScenarioCommand>& Commands() const { return commands_; }

private:
    std::vector<ScenarioCommand> commands_;
};

}  // namespace app
