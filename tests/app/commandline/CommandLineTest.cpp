/*
 * Checks CommandLine::Parse through a helper that puts a program name before the arguments and
 * gathers the exit value, the options and both output streams in one struct. The tests cover
 * values that must be refused, values that must arrive with defaults around them, and the help
 * text. They tell the outcomes apart by the exit value: kGoOn when the run may go on, 0 after
 * help, and something else for a refusal.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using app::AppOptions;
using app::CommandLine;

namespace {

// The options begin with the defaults of AppOptions, so a field no argument touches shows its
// default to the test.
struct Parsed {
    int exit = 0;
    AppOptions options;
    std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
    // By convention argv[0] is the program's name; without it the first real option would sit in
    // that place.
    args.insert(args.begin(), "dunmorrow");
    // The pointers refer into the strings of args, so they are gathered only after the insert,
    // which may move those strings.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.exit = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

}  // namespace

// Each case pairs an option and its value with the exact error expected. Many values lie just past
// a limit: 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit seed can
// hold, and mission 21 follows the last one allowed. A nan is worth its own case because it
// compares false with both bounds, so a check for too small or too large would let it through.
TEST(CommandLine, ValuesThatWouldHangOrMisleadARunAreRefusedNamingTheOption) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--dt", "nan"}, "--dt: 'nan' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "inf"}, "--dt: 'inf' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "1e-30"}, "--dt: '1e-30' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "1e-7"}, "--dt: '1e-7' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "0"}, "--dt: '0' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "-0.016"}, "--dt: '-0.016' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--dt", "2"}, "--dt: '2' is not a frame time in seconds from 0.001 to 0.25"},
        {{"--frames", "-5"}, "--frames: '-5' is not a count of frames from 0 to 2147483647"},
        {{"--frames", "3000000000"},
         "--frames: '3000000000' is not a count of frames from 0 to 2147483647"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a count of frames from 0 to 2147483647"},
        {{"--seed", "18446744073709551616"},
         "--seed: '18446744073709551616' is not a seed from 0 to 18446744073709551615"},
        {{"--seed", "99999999999999999999999"},
         "--seed: '99999999999999999999999' is not a seed from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "--seed: '-1' is not a seed from 0 to 18446744073709551615"},
        {{"--seed", "0x10"}, "--seed: '0x10' is not a seed from 0 to 18446744073709551615"},
        {{"--mission", "21"}, "--mission: '21' is not a mission from 1 to 20"},
        {{"--mission", "0"}, "--mission: '0' is not a mission from 1 to 20"},
        {{"--quality", "Ultra"}, "--quality: Ultra not in {Low,Medium,High}"},
        {{"--safe-area", "10,0,0"},
         "--safe-area: '10,0,0' is not four insets in pixels from 0 to 4096, as L,T,R,B"},
        {{"--safe-area", "10,0,0,0,5"},
         "--safe-area: '10,0,0,0,5' is not four insets in pixels from 0 to 4096, as L,T,R,B"},
        {{"--safe-area", "-10,0,0,0"},
         "--safe-area: '-10,0,0,0' is not four insets in pixels from 0 to 4096, as L,T,R,B"},
    };
    for (const auto& [args, message] : cases) {
        // Shows which case failed, as they share one loop. Both elements are read, so a case needs
        // at least two arguments.
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Parsed p = Parse(args);
        EXPECT_NE(p.exit, CommandLine::kGoOn);
        EXPECT_NE(p.exit, 0);
        // Only the first line is compared, so more text may follow it. Without a newline, find
        // gives npos and substr takes the whole text.
        EXPECT_EQ(p.err.substr(0, p.err.find('\n')), message);
    }
}

TEST(CommandLine, GoodValuesReachTheOptionsAndUnsetOnesKeepTheirDefaults) {
    // The seed and the mission sit on their upper limits and the frames on their lower one, so a
    // range check that excluded its ends would fail here.
    Parsed p = Parse({"--headless", "--dt", "0.02", "--frames", "0", "--seed",
                      "18446744073709551615", "--bot", "--mission", "20", "--store", "/tmp/s.db",
                      "--stats", "--quality", "Medium"});
    ASSERT_EQ(p.exit, CommandLine::kGoOn) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_FLOAT_EQ(p.options.dt, 0.02f);
    EXPECT_EQ(p.options.frames, 0);
    EXPECT_TRUE(p.options.seedGiven);
    // Holds only if the seed is read as an unsigned integer: a double would round it up to 2 to
    // the power 64.
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(p.options.bot);
    EXPECT_EQ(p.options.mission, 20);
    EXPECT_EQ(p.options.storePath, "/tmp/s.db");
    EXPECT_TRUE(p.options.stats);
    EXPECT_EQ(p.options.quality, "Medium");

    p = Parse({"--safe-area", "120,0,40,24"});
    ASSERT_EQ(p.exit, CommandLine::kGoOn) << p.err;
    // The order is left, top, right, bottom, so index 2 is the right inset.
    EXPECT_FLOAT_EQ(p.options.safeArea[0], 120.0f);
    EXPECT_FLOAT_EQ(p.options.safeArea[2], 40.0f);
    EXPECT_FLOAT_EQ(p.options.safeArea[3], 24.0f);

    p = Parse({"--dt", "0.001"});
    ASSERT_EQ(p.exit, CommandLine::kGoOn) << p.err;
    // 0 is a valid count, so the default has to lie outside the accepted range.
    EXPECT_EQ(p.options.frames, -1);  // not given
    EXPECT_FALSE(p.options.seedGiven);
    EXPECT_EQ(p.options.mission, 1);
    EXPECT_FLOAT_EQ(p.options.dt, 0.001f);
    EXPECT_FALSE(p.options.stats);
    EXPECT_EQ(p.options.quality, "");  // chosen by the renderer
}

TEST(CommandLine, HelpIsPrintedAndEndsTheRunWell) {
    const Parsed p = Parse({"--help"});
    EXPECT_EQ(p.exit, 0);
    EXPECT_NE(p.out.find("--dt"), std::string::npos);
}
