// A scenario script of arbitrary text: refused with the line it failed at, or commands
// whose numbers are finite and within what the runner can step through.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = app::ScenarioScript::Parse(text, error);
    if (!script) {
        if (!error.starts_with("line ")) __builtin_trap();
        return 0;
    }
    for (const app::ScenarioCommand& c : script->Commands()) {
        if (!std::isfinite(c.number) || c.line < 1) __builtin_trap();
        switch (c.op) {
            case app::ScenarioOp::Wait:
            case app::ScenarioOp::WaitReal:
                if (c.number < 0 || c.number > 3600) __builtin_trap();
                break;
            case app::ScenarioOp::Frames:
                if (c.number < 0 || c.number > 1'000'000 || c.number != std::floor(c.number))
                    __builtin_trap();
                break;
            case app::ScenarioOp::SetKey:
            case app::ScenarioOp::ExpectKey:
                if (c.number < -2147483648.0 || c.number > 2147483647.0) __builtin_trap();
                break;
            default:
                break;
        }
    }
    return 0;
}
