/*
 * Feeds script text to the parser and checks the commands it yields or the message it gives. The
 * result is all or nothing: a valid text gives a list of commands in script order, a faulty one
 * gives no script and an error naming the line. No world or runner is involved.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"

using app::ScenarioOp;
using app::ScenarioScript;

TEST(ScenarioScript, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto script = ScenarioScript::Parse(
        "# fresh install\n"
        "\n"
        "press PlayButton\n"
        "wait 1.5\n"
        "wait-real 0.3\n"
        "frames 10\n"
        "key back\n"
        "set-key TotalCash -5\n"
        "expect-text CashText  3000 cash  \n"
        "expect-key UnlockedLevels 1\n"
        "bot on\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].op, ScenarioOp::Press);
    EXPECT_EQ(c[0].name, "PlayButton");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[1].number, 1.5);
    EXPECT_EQ(c[5].op, ScenarioOp::SetKey);
    EXPECT_DOUBLE_EQ(c[5].number, -5);
    // Blanks around the text are dropped while the one inside it stays, so an expected text can
    // hold several words.
    EXPECT_EQ(c[6].text, "3000 cash");
    EXPECT_EQ(c[8].op, ScenarioOp::Bot);
}

TEST(ScenarioScript, MalformedLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump high", "line 1: unknown command 'jump'"},
        {"press", "line 1: press takes 1 argument(s), got 0"},
        {"\npress A B", "line 2: press takes 1 argument(s), got 2"},
        {"wait soon", "line 1: wait: 'soon' is not a number of seconds from 0 to 3600"},
        // Waits and counts that would hang the run or wrap around are refused.
        {"wait inf", "line 1: wait: 'inf' is not a number of seconds from 0 to 3600"},
        {"wait 1e308", "line 1: wait: '1e308' is not a number of seconds from 0 to 3600"},
        {"wait nan", "line 1: wait: 'nan' is not a number of seconds from 0 to 3600"},
        {"wait-real -1", "line 1: wait-real: '-1' is not a number of seconds from 0 to 3600"},
        {"frames 2.5", "line 1: frames: '2.5' is not a count from 0 to 1000000"},
        {"frames 3000000000", "line 1: frames: '3000000000' is not a count from 0 to 1000000"},
        {"set-key TotalCash lots",
         "line 1: set-key: 'lots' is not an integer from -2147483648 to 2147483647"},
        {"set-key K 3000000000",
         "line 1: set-key: '3000000000' is not an integer from -2147483648 to 2147483647"},
        {"expect-key K -2147483649",
         "line 1: expect-key: '-2147483649' is not an integer from -2147483648 to 2147483647"},
        {"expect-text OnlyName", "line 1: expect-text needs a name and a text"},
        {"key escape", "line 1: key takes the word 'back'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::Parse(text, error)) << text;
        EXPECT_EQ(error, expected);
    }
}

TEST(ScenarioScript, AByteOrderMarkAndTheEndsOfTheIntegerRangeAreAccepted) {
    std::string error;
    // The last hex escape ends at the p, which is not a hex digit. A command starting with a
    // letter from a to f would be swallowed by the escape and need a split literal.
    auto script = ScenarioScript::Parse(
        "\xEF\xBB\xBFpress PlayButton\nset-key K -2147483648\nexpect-key K 2147483647\n"
        "wait 3600\nframes 1000000\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].name, "PlayButton");
    // Both ends of the 32-bit range fit exactly in a double, so no rounding can hide a limit that
    // is off by one.
    EXPECT_DOUBLE_EQ(c[1].number, -2147483648.0);
    EXPECT_DOUBLE_EQ(c[2].number, 2147483647.0);
    EXPECT_DOUBLE_EQ(c[3].number, 3600.0);
    EXPECT_DOUBLE_EQ(c[4].number, 1000000.0);
}

TEST(ScenarioScript, AFolderOrAMissingFileIsNotAScript) {
    const std::string folder = ::testing::TempDir();
    // Both messages repeat the path just as it was passed in, so the expected text is joined the
    // same way as the path, doubled slash included if the folder name already ends in one.
    const std::pair<std::string, std::string> cases[] = {
        {folder, "'" + folder + "' is a folder, not a script"},
        {folder + "/no-such-script.txt", "cannot read script '" + folder + "/no-such-script.txt'"},
    };
    for (const auto& [path, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::Load(path, error)) << path;
        EXPECT_EQ(error, expected);
    }
}
