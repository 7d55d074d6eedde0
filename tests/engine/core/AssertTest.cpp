// The assertion tier as this build has it: a debug or sanitizer build stops at the first
// failed assertion. AssertLogTierTest.cpp is built as a release build would be.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {
int Checked(int* p) {
    if (!DM_ASSERT(p != nullptr, "Checked({}) needs a value", "p")) return -1;
    return *p;
}
}  // namespace

#ifndef NDEBUG
TEST(AssertDeathTest, StopsTheRunWithFileLineConditionAndMessage) {
    EXPECT_DEATH(Checked(nullptr),
                 "tests/engine/core/AssertTest.cpp:[0-9]+: assertion failed: p != nullptr: "
                 "Checked\\(p\\) needs a value");
}
#endif

TEST(Assert, HoldingConditionIsTrueAndFormatsNothing) {
    int value = 7;
    EXPECT_EQ(Checked(&value), 7);
    int formatted = 0;
    auto count = [&] { return ++formatted; };
    DM_ASSERT(value == 7, "{}", count());  // as a plain statement, too
    EXPECT_EQ(formatted, 0);
}
