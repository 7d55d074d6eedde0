/*
 * Draws each icon at 48 by 48 and checks its name, coverage and colour.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ui/Icons.h"

using content::Icon;
using content::Icons;

TEST(Icons, AreWhiteShapesWithInkInsideAndClearCornersEachNamedApart) {
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(Icons::kLast); ++i) {
        const auto icon = static_cast<Icon>(i);
        const engine::Sprite s = Icons::Draw(icon, 48);
        ASSERT_TRUE(s.IsSet());
        EXPECT_EQ(s.name, Icons::Name(icon));
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        int inked = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) inked += s.image->At(x, y).a > 200;
        // Of 2304 texels, more than 115 and fewer than 1728 must be nearly opaque, so neither an
        // empty image nor a filled square passes.
        EXPECT_GT(inked, 48 * 48 / 20) << s.name;
        EXPECT_LT(inked, 48 * 48 * 3 / 4) << s.name;
        EXPECT_EQ(s.image->At(0, 0).a, 0) << s.name;
        EXPECT_EQ(s.image->At(10, 10).r, 255) << "white, for the image's colour to tint";
    }
}
