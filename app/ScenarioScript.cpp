#include "app/ScenarioScript.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

struct Syntax {
    ScenarioOp op;
    // Argument shape: "" none, "n" name, "s" number, "i" integer, "ni" name + integer,
    // "nt" name + rest of line, "on" the word "on", "back" the word "back".
    const char* shape;
};

const std::map<std::string, Syntax, std::less<>>& Syntaxes() {
    static const std::map<std::string, Syntax, std::less<>> syntaxes = {
        {"press", {ScenarioOp::Press, "n"}},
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
        {"screenshot", {ScenarioOp::Screenshot, "n"}},
        {"bot", {ScenarioOp::Bot, "on"}},
    };
    return syntaxes;
}

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseInt(const std::string& word, double& out) {
    long long value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = static_cast<double>(value);
    return true;
}

}  // namespace

std::optional<ScenarioScript> ScenarioScript::Parse(const std::string& text, std::string& error) {
    ScenarioScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        auto it = Syntaxes().find(verb);
        if (it == Syntaxes().end()) return fail("unknown command '" + verb + "'");
        ScenarioCommand cmd{it->second.op, lineNo, {}, {}, 0};
        const std::string shape = it->second.shape;
        std::string first, second, extra;
        if (shape == "nt") {
            words >> first;
            std::getline(words, second);
            second = Trim(second);
            if (first.empty() || second.empty()) return fail(verb + " needs a name and a text");
            cmd.name = first;
            cmd.text = second;
        } else {
            words >> first >> second >> extra;
            const std::size_t want = shape == "ni" ? 2 : (shape.empty() ? 0 : 1);
            const std::size_t got = !first.empty() + !second.empty() + !extra.empty();
            if (got != want) {
                return fail(verb + " takes " + std::to_string(want) + " argument(s), got " +
                            std::to_string(got));
            }
            if (shape == "n") {
                cmd.name = first;
            } else if (shape == "s") {
                if (!ParseNumber(first, cmd.number) || cmd.number < 0)
                    return fail(verb + ": '" + first + "' is not a number of seconds");
            } else if (shape == "i") {
                if (!ParseInt(first, cmd.number) || cmd.number < 0)
                    return fail(verb + ": '" + first + "' is not a count");
            } else if (shape == "ni") {
                cmd.name = first;
                if (!ParseInt(second, cmd.number))
                    return fail(verb + ": '" + second + "' is not an integer");
            } else if (shape == "on" || shape == "back") {
                if (first != shape) return fail(verb + " takes the word '" + shape + "'");
            }
        }
        script.commands_.push_back(cmd);
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error) {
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
