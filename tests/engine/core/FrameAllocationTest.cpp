// A steady frame of the core runtime allocates nothing: routines, messages, delayed
// calls, destroy queues, hook lists and tag lookups all reuse their storage.
#include <gtest/gtest.h>

#include "tests/support/BusyCoreScene.h"
#include "tests/support/TestWorld.h"
#include "tools/allocations/AllocationCounter.h"

using dm_tools::AllocationCounter;
using testing_support::TestWorld;

TEST(FrameAllocations, NoneInASteadyFrameOfABusyCoreWorld) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames come from the heap under the sanitizers";
#endif
    TestWorld t;
    testing_support::BuildBusyCoreScene(t.GetWorld());
    t.Step(120);  // every routine, call and scratch vector has reached its size
    AllocationCounter::Start();
    t.Step(300);
    AllocationCounter::Stop();
    EXPECT_EQ(AllocationCounter::Count(), 0);
    // The scene really did its work meanwhile.
    auto* sender = t->FindObjectOfType<testing_support::BusySender>();
    EXPECT_GT(sender->calls, 300);
    EXPECT_GT(t->Routines().Count(), 100u);
}
