// A steady frame of the core runtime allocates nothing: routines, messages, delayed
// calls, destroy queues, hook lists and tag lookups all reuse their storage.
#include <gtest/gtest.h>

#include "tests/support/BusyCoreScene.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestWorld.h"

using testing_support::CountingAllocator;
using testing_support::TestWorld;

TEST(FrameAllocations, NoneInASteadyFrameOfABusyCoreWorld) {
    if (!CountingAllocator::Enabled()) GTEST_SKIP() << "the sanitizers' allocator is in place";
    TestWorld t;
    testing_support::BuildBusyCoreScene(t.GetWorld());
    t.Step(120);  // every routine, call and scratch vector has reached its size
    const auto before = CountingAllocator::Count();
    t.Step(300);
    EXPECT_EQ(CountingAllocator::Count() - before, 0u);
    // The scene really did its work meanwhile.
    auto* sender = t->FindObjectOfType<testing_support::BusySender>();
    EXPECT_GT(sender->calls, 300);
    EXPECT_GT(t->Routines().Count(), 100u);
}
