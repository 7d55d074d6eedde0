/*
 * Reads scenario text into an ordered list of commands and checks the arguments before anything
 * can run. Load fetches the file and hands its text to Parse, which trims each line, looks its
 * first word up in the Syntaxes table and lets the shape found there decide how the rest is split,
 * converted and stored. Commands gather in a local script that is returned only after the last
 * line has passed, so a caller gets either the whole script or nothing and an error.
 */
#include "app/ScenarioScript.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/TextNumber.h"

namespace app {

namespace {

// Ties a command word to its op and to the shape Parse branches on. A new shape needs its own
// branch in Parse, and a look at `want` there, which is 1 for a shape it doesn't know.
struct Syntax {
    ScenarioOp op;
    // Argument shape: "" none, "n" name, "s" number, "i" integer, "ni" name + integer,
    // "nt" name + rest of line, "on" the word "on", "back" the word "back".
    const char* shape;
};

// Built on the first call and then shared, so the iterator Parse takes from it stays valid.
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

// Carriage returns count as blanks, so a script with Windows line ends parses the same. "  a b \r"
// gives "a b"; a line of blanks alone gives an empty string.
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

}  // namespace

std::optional<ScenarioScript> ScenarioScript::Parse(const std::string& text, std::string& error) {
    ScenarioScript script;
    // Left in place, the mark would stick to the first word and make that command unknown.
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                           : text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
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
            // The name ends at the first blank and the text keeps its inner ones: "expect-text
            // Title  Game over" gives "Title" and "Game over".
            words >> first;
            std::getline(words, second);
            second = Trim(second);
            if (first.empty() || second.empty()) return fail(verb + " needs a name and a text");
            cmd.name = first;
            cmd.text = second;
        } else {
            // `extra` is there to notice a word too many: "set-key A 1 2" makes `got` 3 where
            // `want` is 2.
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
                if (!engine::TextNumber::Finite(first, 0.0, kMaxSeconds, cmd.number))
                    return fail(verb + ": '" + first + "' is not a number of seconds from 0 to " +
                                std::to_string(static_cast<int>(kMaxSeconds)));
            } else if (shape == "i") {
                int count = 0;
                if (!engine::TextNumber::Whole(first, 0, kMaxFrames, count))
                    return fail(verb + ": '" + first + "' is not a count from 0 to " +
                                std::to_string(kMaxFrames));
                cmd.number = count;
            } else if (shape == "ni") {
                cmd.name = first;
                int value = 0;
                if (!engine::TextNumber::Whole(second, INT_MIN, INT_MAX, value))
                    return fail(verb + ": '" + second + "' is not an integer from " +
                                std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
                // A double holds every 32-bit integer exactly, so even INT_MIN and INT_MAX come
                // through unchanged.
                cmd.number = value;
            } else if (shape == "on" || shape == "back") {
                // The word is checked but not stored, since the op alone tells the command.
                if (first != shape) return fail(verb + " takes the word '" + shape + "'");
            }
        }
        script.commands_.push_back(cmd);
    }
    return script;
}

std::optional<ScenarioScript> ScenarioScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some platforms, and it would then read as an
    // empty script. With `ec` a missing path doesn't throw; it falls through to the open check
    // below.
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
