#include "app/ScenarioScript.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/TextNumber.h"

namespace app {

namespace {

struct Syntax {
    ScenarioOp op;
    // Argument shape: "" none, "n" name, "s" number, "i" integer, "ni" name + integer,
    // "nt" name + rest of line, "back" the word "back", "" for "print-health"; "bot" and
    // "wait-until" are parsed on their own.
    const char* shape;
};

const std::map<std::string, Syntax, std::less<>>& Syntaxes() {
    static const std::map<std::string, Syntax, std::less<>> syntaxes = {
        {"press", {ScenarioOp::Press, "n"}},
        {"press-top", {ScenarioOp::PressTop, "n"}},
        {"wait", {ScenarioOp::Wait, "s"}},
        {"wait-real", {ScenarioOp::WaitReal, "s"}},
        {"frames", {ScenarioOp::Frames, "i"}},
        {"key", {ScenarioOp::Key, "back"}},
        {"set-key", {ScenarioOp::SetKey, "ni"}},
        {"print-key", {ScenarioOp::PrintKey, "n"}},
        {"print-state", {ScenarioOp::PrintState, "n"}},
        {"print-text", {ScenarioOp::PrintText, "n"}},
        {"expect-text", {ScenarioOp::ExpectText, "nt"}},
        {"expect-key", {ScenarioOp::ExpectKey, "ni"}},
        {"expect-scene", {ScenarioOp::ExpectScene, "n"}},
        {"expect-active", {ScenarioOp::ExpectActive, "n"}},
        {"expect-inactive", {ScenarioOp::ExpectInactive, "n"}},
        {"expect-count", {ScenarioOp::ExpectCount, "nc"}},
        {"expect-state", {ScenarioOp::ExpectState, "nt"}},
        {"expect-no-key", {ScenarioOp::ExpectNoKey, "n"}},
        {"wait-until", {ScenarioOp::WaitUntil, "until"}},
        {"print-health", {ScenarioOp::PrintHealth, ""}},
        {"screenshot", {ScenarioOp::Screenshot, "n"}},
        {"bot", {ScenarioOp::Bot, "bot"}},
    };
    return syntaxes;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Longer waits and counts are a mistake in the script, not a scenario worth hours.
constexpr double kMaxSeconds = 3600.0;
constexpr int kMaxFrames = 1'000'000;

// The UTF-8 byte-order mark some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "\n" in an expected text stands for a line break.
std::string LineBreaks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One command from a trimmed, non-empty line; false with `error` (without the line
// number) when it is malformed.
bool ParseLine(const std::string& line, int lineNo, ScenarioCommand& cmd, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = what;
        return false;
    };
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    auto it = Syntaxes().find(verb);
    if (it == Syntaxes().end()) return fail("unknown command '" + verb + "'");
    cmd = ScenarioCommand{it->second.op, lineNo, {}, {}, 0, {}};
    const std::string shape = it->second.shape;
    std::string first, second, extra;
    if (shape == "until") {
        // The last word is the time; what comes before it is the condition.
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        const auto space = rest.find_last_of(" \t");
        if (space == std::string::npos)
            return fail(verb + " needs an expect command and a number of seconds");
        const std::string seconds = rest.substr(space + 1);
        if (!engine::TextNumber::Finite(seconds, 0.0, kMaxSeconds, cmd.number))
            return fail(verb + ": '" + seconds + "' is not a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxSeconds)));
        ScenarioCommand condition;
        std::string why;
        if (!ParseLine(Trim(rest.substr(0, space)), lineNo, condition, why))
            return fail(verb + ": " + why);
        if (!condition.IsExpectation())
            return fail(verb + ": the condition must be an expect command");
        cmd.condition.push_back(std::move(condition));
        return true;
    }
    if (shape == "nt") {
        words >> first;
        std::getline(words, second);
        second = Trim(second);
        if (first.empty() || second.empty()) return fail(verb + " needs a name and a text");
        cmd.name = first;
        cmd.text = cmd.op == ScenarioOp::ExpectText ? LineBreaks(second) : second;
        return true;
    }
    words >> first >> second >> extra;
    const std::size_t want = (shape == "ni" || shape == "nc") ? 2 : (shape.empty() ? 0 : 1);
    const std::size_t got = !first.empty() + !second.empty() + !extra.empty();
    if (got != want) {
        return fail(verb + " takes " + std::to_string(want) + " argument(s), got " +
                    std::to_string(got));
    }
    if (shape == "n") {
        cmd.name = first;
    } else if (shape == "s") {
        if (!engine::TextNumber::Finite(first, 0.0, kMaxSeconds, cmd.number))
            return fail(verb + ": '" + first + "' is not a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxSeconds)));
    } else if (shape == "i" || shape == "nc") {
        const std::string& word = shape == "i" ? first : second;
        int count = 0;
        if (!engine::TextNumber::Whole(word, 0, kMaxFrames, count))
            return fail(verb + ": '" + word + "' is not a count from 0 to " +
                        std::to_string(kMaxFrames));
        cmd.name = shape == "nc" ? first : std::string();
        cmd.number = count;
    } else if (shape == "ni") {
        cmd.name = first;
        int value = 0;
        if (!engine::TextNumber::Whole(second, INT_MIN, INT_MAX, value))
            return fail(verb + ": '" + second + "' is not an integer from " +
                        std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
        cmd.number = value;
    } else if (shape == "bot") {
        if (first == "off") {
            cmd.op = ScenarioOp::BotOff;
        } else if (first != "on") {
            return fail(verb + " takes the word 'on' or 'off'");
        }
    } else if (shape == "back") {
        if (first != shape) return fail(verb + " takes the word '" + shape + "'");
    }
    return true;
}

}  // namespace

bool ScenarioCommand::IsExpectation() const {
    switch (op) {
        case ScenarioOp::ExpectText:
        case ScenarioOp::ExpectKey:
        case ScenarioOp::ExpectScene:
        case ScenarioOp::ExpectActive:
        case ScenarioOp::ExpectInactive:
        case ScenarioOp::ExpectCount:
        case ScenarioOp::ExpectState:
        case ScenarioOp::ExpectNoKey:
            return true;
        default:
            return false;
    }
}

std::optional<ScenarioScript> ScenarioScript::Parse(const std::string& text, std::string& error) {
    ScenarioScript script;
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScenarioCommand cmd;
        std::string why;
        if (!ParseLine(line, lineNo, cmd, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "'" + path + "' is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        error = "cannot read script '" + path + "'";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace app
