/*
 * Declares the program's options with CLI11 and reads the arguments into AppOptions. Options with
 * a range or a format of their own go through Value, which pairs a reader with the wording of its
 * refusal; plain flags and strings are bound straight to their fields. Nothing is read until
 * cli.parse at the end of Parse, which runs the stored readers and turns a refusal into an exit
 * code.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/TextNumber.h"
#include "game/core/Campaign.h"

namespace app {

namespace {

// A frame shorter than a millisecond makes no progress a person could wait for, and one
// longer than a quarter second is past what the engine steps in one frame.
constexpr float kMinFrameTime = 0.001f;
constexpr float kMaxFrameTime = 0.25f;

// An option with a value that `read` checks and stores; a value it refuses stops the run
// with "--name: 'value' is not <what>".
void Value(CLI::App& cli, const std::string& name, const std::string& help, const std::string& what,
           std::function<bool(const std::string&)> read) {
    // The reader runs later, inside cli.parse, so name and what are copied into it: callers pass
    // literals, whose temporary strings are gone by then.
    cli.add_option_function<std::string>(
        name,
        [name, what, read = std::move(read)](const std::string& value) {
            if (!read(value)) throw CLI::ValidationError(name, "'" + value + "' is not " + what);
        },
        help);
}

// "L,T,R,B": four whole pixel counts.
bool SafeArea(const std::string& text, float (&insets)[4]) {
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = rest.find(',');
        // The first three numbers need a comma after them and the fourth must have none, so
        // "1,2,3" fails at the third and "1,2,3,4,5" at the fourth.
        if ((i < 3) != (comma != std::string_view::npos)) return false;
        int value = 0;
        // For the last number comma is npos, and substr then takes all that remains.
        if (!engine::TextNumber::Whole(rest.substr(0, comma), 0, 4096, value)) return false;
        // Stored as it goes: "1,2,x,4" has already set two insets when it is refused, so insets
        // count only if the result is true.
        insets[i] = static_cast<float>(value);
        rest = i < 3 ? rest.substr(comma + 1) : std::string_view{};
    }
    return true;
}

}  // namespace

// The readers hold options by reference and write to it during the parse. After an error it may be
// partly filled, so use it only when the result is kGoOn.
int CommandLine::Parse(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                       std::ostream& err) {
    using engine::TextNumber;
    CLI::App cli{"Dunmorrow: a first-person shooter for Android phones"};
    cli.add_flag("--headless", options.headless, "Run without a window on a virtual clock");
    Value(cli, "--frames", "Stop after this many frames",
          "a count of frames from 0 to " + std::to_string(INT_MAX),
          [&](const std::string& v) { return TextNumber::Whole(v, 0, INT_MAX, options.frames); });
    // The limits in this message are typed by hand; change them together with kMinFrameTime and
    // kMaxFrameTime.
    Value(cli, "--dt", "Frame time in seconds for headless and screenshot runs",
          "a frame time in seconds from 0.001 to 0.25", [&](const std::string& v) {
              return TextNumber::Finite(v, kMinFrameTime, kMaxFrameTime, options.dt);
          });
    Value(cli, "--seed", "Seed of the random source",
          "a seed from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()),
          [&](const std::string& v) {
              // seedGiven tells a seed of 0 typed by the user from no seed at all, since 0 is
              // within the accepted range.
              options.seedGiven = TextNumber::Whole<std::uint64_t>(
                  v, 0, std::numeric_limits<std::uint64_t>::max(), options.seed);
              return options.seedGiven;
          });
    cli.add_option("--store", options.storePath,
                   "Progress store file (default: the user's data folder)");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write a PNG of the last frame and exit");
    cli.add_option("--script", options.scriptPath, "Run a scenario script (with --headless)");
    cli.add_flag("--sandbox", options.sandbox, "Open the test range");
    cli.add_flag("--bot", options.bot, "Let the autoplay bot play");
    // Help, refusal message and check all take the upper limit from kMissionCount, so they stay in
    // step when it changes.
    const std::string missions = "1 to " + std::to_string(game::Campaign::kMissionCount);
    Value(cli, "--mission", "Mission for the bot (" + missions + ")", "a mission from " + missions,
          [&](const std::string& v) {
              return TextNumber::Whole(v, 1, game::Campaign::kMissionCount, options.mission);
          });
    // Combinations such as "with --bot --headless" are only named in the help; the entries here do
    // not tie one option to another.
    cli.add_flag("--campaign", options.campaign,
                 "The bot plays the whole campaign in order (with --bot --headless)");
    cli.add_flag("--survival", options.survival, "The bot plays survival (with --bot)");
    cli.add_flag("--story", options.story, "The bot plays the story (with --bot)");
    Value(cli, "--waves", "Waves the survival bot plays (with --bot --survival)",
          "a count of waves from 1 to 1000",
          [&](const std::string& v) { return TextNumber::Whole(v, 1, 1000, options.waves); });
    cli.add_option("--width", options.width, "Window width");
    cli.add_option("--height", options.height, "Window height");
    cli.add_flag("--fullscreen", options.fullscreen, "Full screen");
    Value(cli, "--safe-area", "Safe-area insets in pixels: left,top,right,bottom",
          "four insets in pixels from 0 to 4096, as L,T,R,B",
          [&](const std::string& v) { return SafeArea(v, options.safeArea); });
    cli.add_flag("--quiet", options.quiet, "Log warnings and errors only");
    cli.add_flag("--stats", options.stats,
                 "Show frame rate, draw calls and triangles (window runs; also logged)");
    // IsMember compares exactly, so "low" is refused where "Low" is accepted.
    cli.add_option("--quality", options.quality,
                   "Graphics quality level (Low, Medium, High; default: chosen by the renderer)")
        ->check(CLI::IsMember({"Low", "Medium", "High"}));
    // ParseMode decides which words count; the list in the message is only text and has to follow
    // it.
    Value(cli, "--ads", "Rewarded videos: ready, not-ready, fail or skip",
          "one of ready, not-ready, fail, skip", [&](const std::string& v) {
              return framework::HouseAdsService::ParseMode(v, options.ads);
          });
    cli.add_flag("--fps", options.fps, "Show the frame time in the corner");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also lands here, because CLI11 throws for it as it does for an error;
        // exit picks the stream and the code.
        return cli.exit(e, out, err);
    }
    return kGoOn;
}

}  // namespace app
