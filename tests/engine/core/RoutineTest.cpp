/*
 * Checks when routines run, wait and stop. StartRoutine runs a body at once up to its first
 * co_await; after that the routine moves on only inside Step, when its wait is over. The fixture's
 * frames last 0.1 s, so the tests count frames to place a resume exactly, and they read the result
 * from strings that the routines append to a list. Where a routine must be gone, the world's count
 * of routines is checked to be zero as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wait.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Runner : Component {
    std::vector<std::string> steps;

    Routine GameWait() {
        steps.push_back("begin");
        co_await Wait::Seconds(1.0);
        steps.push_back("game");
    }
    Routine RealWait() {
        co_await Wait::RealSeconds(1.0);
        steps.push_back("real");
    }
    // Never ends by itself, so the tests can tell from the tick count whether something stopped
    // it.
    Routine Ticker() {
        for (;;) {
            co_await Wait::NextFrame();
            steps.push_back("tick");
        }
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await Wait::Seconds(0.5);
        steps.push_back("inner-end");
    }
    // The inner routine is awaited directly rather than started, so it runs as part of this one
    // and is stopped with it.
    Routine Outer() {
        steps.push_back("outer-begin");
        co_await Inner();
        steps.push_back("outer-end");
    }
    Routine EndOfFrameTwice() {
        co_await Wait::EndOfFrame();
        steps.push_back("eof");
        co_await Wait::EndOfFrame();
        steps.push_back("eof");
    }
    // Switches off its own object while running. The code up to the next co_await still runs; the
    // wait is where the routine ends.
    Routine DeactivateSelfThenWait() {
        Object().SetActive(false);
        steps.push_back("still running until the wait");
        co_await Wait::NextFrame();
        steps.push_back("must not resume");
    }
    void Update() override {
        if (std::count(steps.begin(), steps.end(), "tick") > 0) steps.push_back("update");
    }
};

struct Fixture {
    TestWorld t{0.1f};
    Runner* runner = nullptr;
    Fixture() {
        t.Build([&](World& w) { runner = &w.CreateObject("runner").AddComponent<Runner>(); });
    }
    // Exact matches only. Every Ticker adds the same "tick" whatever name it was started under, so
    // tickers add up.
    int Count(const std::string& s) const {
        return static_cast<int>(std::count(runner->steps.begin(), runner->steps.end(), s));
    }
};

}  // namespace

TEST(Routines, RunAtOnceUntilTheirFirstWait) {
    Fixture f;
    f.runner->StartRoutine(f.runner->GameWait());
    EXPECT_EQ(f.runner->steps, (std::vector<std::string>{"begin"}));
}

TEST(Routines, GameWaitFreezesAtTimeScaleZeroWhileARealWaitRuns) {
    Fixture f;
    f.t.SetTimeScale(0.0f);
    f.runner->StartRoutine(f.runner->GameWait());
    f.runner->StartRoutine(f.runner->RealWait());
    f.t.Step(15);  // 1.5 s of real time
    EXPECT_EQ(f.Count("real"), 1);
    EXPECT_EQ(f.Count("game"), 0);
    f.t.SetTimeScale(1.0f);
    // The game clock stood still during the 15 paused frames, so the wait still has its full 1.0 s
    // to go: nine frames give 0.9 s, and the tenth completes it.
    f.t.Step(9);
    EXPECT_EQ(f.Count("game"), 0);
    f.t.Step(1);
    EXPECT_EQ(f.Count("game"), 1);
}

TEST(Routines, EachSecondsWaitCountsFromItsStartOnItsOwnClockAfterTheClocksDrifted) {
    Fixture f;
    f.t.SetTimeScale(0.5f);
    f.t.Step(10);  // game 0.5 s, real 1.0 s
    f.t.SetTimeScale(0.0f);
    f.t.Step(10);  // paused: game 0.5 s, real 2.0 s
    f.t.SetTimeScale(1.0f);
    ASSERT_NEAR(f.t->clock.GameTime(), 0.5, 1e-6);
    ASSERT_NEAR(f.t->clock.RealTime(), 2.0, 1e-6);

    // Both waits last 0.95 s, which falls between two frames of 0.1 s, so small rounding errors in
    // the clocks cannot shift the frame they end in.
    struct Both : Component {
        std::vector<std::string> done;
        Routine Game() {
            co_await Wait::Seconds(0.95);  // until game 1.45 s
            done.push_back("game");
        }
        Routine Real() {
            co_await Wait::RealSeconds(0.95);  // until real 2.95 s
            done.push_back("real");
        }
    };
    Both* both = nullptr;
    f.t.Build([&](World& w) { both = &w.CreateObject("both").AddComponent<Both>(); });
    both->StartRoutine(both->Game());
    both->StartRoutine(both->Real());
    // A wait measured from zero instead of from its start would already be over here, as both
    // clocks have passed 0.95 s.
    f.t.Step(5);  // game 1.0, real 2.5
    f.t.SetTimeScale(0.0f);
    f.t.Step(4);  // game 1.0, real 2.9
    EXPECT_TRUE(both->done.empty());
    f.t.Step(1);  // real 3.0
    EXPECT_EQ(both->done, (std::vector<std::string>{"real"}));
    f.t.SetTimeScale(1.0f);
    f.t.Step(4);  // game 1.4
    EXPECT_EQ(both->done.size(), 1u);
    f.t.Step(1);  // game 1.5
    EXPECT_EQ(both->done, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, ZeroSecondWaitResumesOnTheNextFrameNotTheSamePass) {
    struct Zero : Component {
        int after = 0;
        Routine Run() {
            co_await Wait::Seconds(0.0);
            ++after;
        }
    };
    TestWorld t;
    Zero* z = nullptr;
    t.Build([&](World& w) { z = &w.CreateObject("z").AddComponent<Zero>(); });
    z->StartRoutine(z->Run());
    // Even a wait of no length suspends the routine, so StartRoutine returns before the increment.
    EXPECT_EQ(z->after, 0);
    t.Step();
    EXPECT_EQ(z->after, 1);
}

TEST(Routines, StopByNameAndStopAll) {
    Fixture f;
    f.runner->StartRoutine("tick", f.runner->Ticker());
    f.runner->StartRoutine("tock", f.runner->Ticker());
    f.t.Step(2);
    // Two tickers over two frames make four ticks. After "tick" is stopped, the other one adds two
    // more, which gives the six below.
    EXPECT_EQ(f.Count("tick"), 4);
    f.runner->StopRoutine("tick");
    EXPECT_FALSE(f.runner->IsRoutineRunning("tick"));
    EXPECT_TRUE(f.runner->IsRoutineRunning("tock"));
    f.t.Step(2);
    EXPECT_EQ(f.Count("tick"), 6);
    f.runner->StopAllRoutines();
    f.t.Step(2);
    EXPECT_EQ(f.Count("tick"), 6);
    EXPECT_EQ(f.t->Routines().Count(), 0u);
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Outer());
    EXPECT_EQ(f.runner->steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    // Five frames cover the inner wait of 0.5 s. The outer routine then goes on within that same
    // frame, without waiting for another.
    f.t.Step(5);
    EXPECT_EQ(f.runner->steps,
              (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routines, StoppingTheOuterFreesTheNestedOne) {
    Fixture f;
    f.runner->StartRoutine("outer", f.runner->Outer());
    // The outer one is suspended inside Inner at this point, so stopping it must also drop the
    // inner wait. Ten frames, or 1.0 s, would be ample for that wait to end.
    f.runner->StopRoutine("outer");
    f.t.Step(10);
    EXPECT_EQ(f.Count("inner-end"), 0);
    EXPECT_EQ(f.t->Routines().Count(), 0u);
}

TEST(Routines, AwaitingAStartedRoutineWaitsForItsEnd) {
    struct Waiter : Component {
        Runner* runner = nullptr;
        bool resumed = false;
        Routine Run(RoutineHandle other) {
            co_await Wait::For(other);
            resumed = true;
        }
    };
    Fixture f;
    Waiter* w = nullptr;
    f.t.Build([&](World& world) { w = &world.CreateObject("w").AddComponent<Waiter>(); });
    RoutineHandle game = f.runner->StartRoutine(f.runner->GameWait());
    // GameWait needs ten frames of 0.1 s. The waiter stays suspended for nine and resumes in the
    // tenth, the same frame in which the awaited routine ends.
    w->StartRoutine(w->Run(game));
    f.t.Step(9);
    EXPECT_FALSE(w->resumed);
    f.t.Step(1);
    EXPECT_TRUE(w->resumed);
}

TEST(Routines, EndOfFrameWaitResumesAfterRenderingOfTheSameFrame) {
    Fixture f;
    f.runner->StartRoutine(f.runner->EndOfFrameTwice());
    EXPECT_EQ(f.Count("eof"), 0);
    f.t.Step();
    EXPECT_EQ(f.Count("eof"), 1) << "a wait inside the end-of-frame pass means the next frame";
    f.t.Step();
    EXPECT_EQ(f.Count("eof"), 2);

    // Stopped between frames while waiting for the end of the frame: the pass must not
    // reach the freed routine (ASan reports it if it does).
    f.runner->StartRoutine(f.runner->EndOfFrameTwice());
    // The count stays at 2 afterwards, because the new routine had only reached its first wait and
    // recorded nothing.
    f.runner->StopAllRoutines();
    f.t.Step(2);
    EXPECT_EQ(f.Count("eof"), 2);
}

TEST(Routines, DeactivationStopsThemAtTheirNextWait) {
    Fixture f;
    f.runner->StartRoutine(f.runner->DeactivateSelfThenWait());
    EXPECT_EQ(f.Count("still running until the wait"), 1);
    // Active again before any frame runs, so an inactive object cannot be the reason that the
    // routine stays silent; it must really have been stopped.
    f.runner->Object().SetActive(true);
    f.t.Step(3);
    EXPECT_EQ(f.Count("must not resume"), 0);
    EXPECT_EQ(f.t->Routines().Count(), 0u);
}

TEST(Routines, DeactivatingAParentStopsTheChildsRoutines) {
    Fixture f;
    SceneObject& parent = f.t->CreateObject("parent");
    f.runner->Object().SetParent(&parent);
    f.runner->StartRoutine(f.runner->Ticker());
    f.t.Step();
    // Off and on again with no frame in between: the ticker must be stopped by the switch itself,
    // not by a check made in the next frame. The one tick counted comes from the Step before.
    parent.SetActive(false);
    parent.SetActive(true);
    f.t.Step(3);
    EXPECT_EQ(f.Count("tick"), 1);
}

TEST(Routines, DestructionFreesThemAndNoneResumesOnADeadOwner) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Ticker());
    f.runner->StartRoutine(f.runner->GameWait());
    // The destroy waits for the end of the frame, so the owner is still alive while this Step runs
    // its routines.
    f.t->Destroy(&f.runner->Object());
    f.t.Step();  // destroyed at the end of this frame
    EXPECT_EQ(f.t->Routines().Count(), 0u);
    f.t.Step(20);  // with ASan, a resume on the freed runner would be reported here
}

TEST(Routines, DisablingTheComponentDoesNotStopThem) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Ticker());
    // Unlike deactivating the object, this leaves the ticker running, one tick a frame.
    f.runner->SetEnabled(false);
    f.t.Step(2);
    EXPECT_EQ(f.Count("tick"), 2);
}

TEST(Routines, ThrowingRoutineIsStoppedAndLogged) {
    struct Faulty : Component {
        Routine Run() {
            co_await Wait::NextFrame();
            throw std::runtime_error("routine fault");
        }
    };
    TestWorld t;
    Faulty* f = nullptr;
    t.Build([&](World& w) { f = &w.CreateObject("f").AddComponent<Faulty>(); });
    f->StartRoutine("run", f->Run());
    // The first frame resumes the routine and it throws; the second shows that it is not resumed
    // again, as the message is logged just once.
    t.Step(2);
    EXPECT_EQ(t.Captured().Count("routine fault"), 1);
    EXPECT_EQ(t->Routines().Count(), 0u);
}
