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
    EXPECT_EQ(c[6].text, "3000 cash");
    EXPECT_EQ(c[8].op, ScenarioOp::Bot);
}

TEST(ScenarioScript, MalformedLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump high", "line 1: unknown command 'jump'"},
        {"press", "line 1: press takes 1 argument(s), got 0"},
        {"\npress A B", "line 2: press takes 1 argument(s), got 2"},
        {"wait soon", "line 1: wait: 'soon' is not a number of seconds"},
        {"frames 2.5", "line 1: frames: '2.5' is not a count"},
        {"set-key TotalCash lots", "line 1: set-key: 'lots' is not an integer"},
        {"expect-text OnlyName", "line 1: expect-text needs a name and a text"},
        {"key escape", "line 1: key takes the word 'back'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ScenarioScript::Parse(text, error)) << text;
        EXPECT_EQ(error, expected);
    }
}
