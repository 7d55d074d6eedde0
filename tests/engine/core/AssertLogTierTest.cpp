// Built with NDEBUG, as the release game is: a failed assertion logs and is false.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/LogCapture.h"

#ifndef NDEBUG
#error "this file is built as a release build is"
#endif

namespace {
int Checked(int* p) {
    if (!DM_ASSERT(p != nullptr, "Checked({}) needs a value", "p")) return -1;
    return *p;
}
}  // namespace

TEST(AssertReleaseTier, LogsTheFailureAndLetsTheCallerTakeItsSafePath) {
    engine::LogCapture log;
    EXPECT_EQ(Checked(nullptr), -1);
    EXPECT_EQ(log.Count("AssertLogTierTest.cpp"), 1);
    EXPECT_EQ(log.Count("assertion failed: p != nullptr: Checked(p) needs a value"), 1);
}
