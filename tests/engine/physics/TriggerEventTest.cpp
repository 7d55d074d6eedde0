/*
 * Checks which trigger callbacks the physics step raises, in which order and for which object, by
 * comparing them as lines of text. Scene() builds an overlap zone and a mover, and TriggerLog
 * components on both append to one vector owned by the fixture. A test moves or changes an object,
 * steps the world, then calls Take() to compare and empty that vector. Within a pair the zone's
 * line comes before the mover's, so the expected lists depend on order as well as content.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Writes "<object> enter|stay|exit <other object>" for every trigger event it receives.
struct TriggerLog : Component {
    // Borrowed from the fixture. It must be set before the first event, because Note()
    // dereferences it unchecked.
    std::vector<std::string>* lines = nullptr;
    // Optional extra action. It runs after the stay line is recorded, so whatever it triggers is
    // logged behind that line.
    std::function<void(Collider&)> onStay;
    void Note(const char* what, Collider& other) {
        lines->push_back(Object().Name() + " " + what + " " + other.Object().Name());
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override {
        Note("stay", other);
        if (onStay) onStay(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

class TriggerEvents : public physics_test::PhysicsFixture {
protected:
    // A static trigger box of size 2 at the origin and a kinematic mover at x = -3,
    // both logging.
    void Scene() {
        zone = &Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f));
        zone->isTrigger = true;
        // The zone spans x from -1 to 1 and the mover reaches 0.25 to each side, so they touch
        // once the mover's centre is within 1.25 of the origin. At x = -2 its edge is at -1.75,
        // still outside; at -1.1 it is at -0.85, inside.
        mover = &Body(Box("Mover", glm::vec3(-3, 0, 0), glm::vec3(0.5f)), 1.0f, true);
        for (SceneObject* o : {&zone->Object(), &mover->Object()})
            o->AddComponent<TriggerLog>().lines = &lines;
        physics.SyncTransforms();
    }
    // Moves the mover to x and runs one physics step.
    void MoveTo(float x) {
        mover->GetTransform().SetPosition(glm::vec3(x, 0, 0));
        t.Step();
    }
    // Leaves the vector empty, so each comparison covers just the events since the previous
    // Take().
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    // The fixture's own members are destroyed before its base class. Clearing the scene here keeps
    // a late callback from writing through a dangling pointer.
    void TearDown() override { ClearScene(); }  // while `lines` is still alive

    BoxCollider* zone = nullptr;
    RigidBody* mover = nullptr;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(TriggerEvents, EnterOnceStayEveryStepExitOnceToBothObjects) {
    Scene();
    MoveTo(-2.0f);
    EXPECT_EQ(Take(), Lines{}) << "not touching yet";
    MoveTo(-1.1f);
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    MoveTo(0.0f);
    EXPECT_EQ(Take(), (Lines{"Zone stay Mover", "Mover stay Zone"}));
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Zone stay Mover", "Mover stay Zone"})) << "still inside, not moving";
    MoveTo(3.0f);
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
    t.Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEvents, NoStepsNoEventsWhileTheGameIsPaused) {
    Scene();
    MoveTo(0.0f);
    Take();
    t.SetTimeScale(0.0f);
    t.Step(5);
    EXPECT_EQ(Take(), Lines{});
    t.SetTimeScale(1.0f);
    t.Step();
    // Stay rather than enter: the pause raised nothing, but the pair was not forgotten.
    EXPECT_EQ(Take(), (Lines{"Zone stay Mover", "Mover stay Zone"}));
}

TEST_F(TriggerEvents, DestroyingTheOtherObjectInsideEndsThePairWithOneExit) {
    Scene();
    MoveTo(0.0f);
    Take();
    t->Destroy(&mover->Object());
    t.Step();  // the step still sees it; it goes at the end of the frame
    // The last step reports stay to both as usual. After that only the zone hears the exit, since
    // the mover's log goes away with its object.
    EXPECT_EQ(Take(), (Lines{"Zone stay Mover", "Mover stay Zone", "Zone exit Mover"}));
    t.Step(3);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEvents, DeactivatingInsideExitsAtOnceAndReactivatingEntersAgain) {
    Scene();
    MoveTo(0.0f);
    Take();
    mover->Object().SetActive(false);
    // No step runs between the deactivation and this check, so the exit must be raised inside
    // SetActive itself.
    EXPECT_EQ(Take(), Lines{"Zone exit Mover"}) << "the mover's own components are disabled";
    t.Step(2);
    EXPECT_EQ(Take(), Lines{});
    mover->Object().SetActive(true);
    t.Step();
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));

    // This disables just the collider, so the zone's log stays active and hears the exit, unlike
    // the mover's log when its whole object was deactivated above.
    zone->SetEnabled(false);  // the trigger itself leaves: both objects still hear of it
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(TriggerEvents, ATriggerCanSwitchItselfOffFromItsOwnCallback) {
    Scene();
    zone->Object().GetComponent<TriggerLog>()->onStay = [&](Collider&) {
        zone->Object().SetActive(false);
    };
    MoveTo(0.0f);
    t.Step();
    // The zone logs its stay first, then its callback deactivates it. That raises the mover's exit
    // at once, in the middle of event delivery, and the zone's own log is already disabled, so
    // there is no "Zone exit Mover".
    EXPECT_EQ(Take(),
              (Lines{"Zone enter Mover", "Mover enter Zone", "Zone stay Mover", "Mover exit Zone"}))
        << "the stay that follows for the mover is stale and dropped";
    t.Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEvents, TwoStaticCollidersNeverRaiseEvents) {
    Scene();
    // The crate sits inside the zone while the mover stays out of reach at x = -3, so any line
    // here could only come from the static pair.
    Box("Crate", glm::vec3(0.0f)).Object().AddComponent<TriggerLog>().lines = &lines;
    t.Step(2);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerEvents, IgnoredPairsAndMaskedLayersRaiseNoEvents) {
    Scene();
    physics.IgnoreCollision(*zone, *mover->Colliders().front());
    MoveTo(0.0f);
    EXPECT_EQ(Take(), Lines{});
    physics.IgnoreCollision(*zone, *mover->Colliders().front(), false);
    mover->Object().SetLayer(7);
    // The layer pair is masked before the next step, so no step runs with the overlap allowed
    // until the mask is lifted below.
    physics.SetLayerCollision(7, 0, false);
    t.Step();
    EXPECT_EQ(Take(), Lines{});
    physics.SetLayerCollision(7, 0, true);
    t.Step();
    // An enter, not a stay: the steps that were blocked must not have recorded the pair as
    // touching.
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
}

TEST_F(TriggerEvents, ATriggerOnAFallingBodyMovesWithItAndReportsToTheBodyObject) {
    Ground();
    BoxCollider* sensor = nullptr;
    RigidBody* body = nullptr;
    t.Build([&](World& w) {
        SceneObject& crate = Place(w, "Crate", glm::vec3(0, 3, 0));
        crate.AddComponent<BoxCollider>();
        body = &crate.AddComponent<RigidBody>();
        crate.AddComponent<TriggerLog>().lines = &lines;
        // The sensor is a child object without a body or log of its own, so its event has to be
        // delivered to the crate and carry the crate's name.
        sensor = &Block(w, "Sensor", glm::vec3(0, -1.0f, 0), glm::vec3(0.5f), &crate);
        sensor->isTrigger = true;
    });
    EXPECT_EQ(body->Colliders().size(), 1u) << "triggers are not part of the body's shape";
    EXPECT_EQ(sensor->AttachedRigidBody(), body);
    EXPECT_TRUE(t.StepUntil([&] { return !lines.empty(); }, 2.0));
    EXPECT_EQ(Take(), Lines{"Crate enter Ground"});
    // The crate started at y = 3, so the event came during the fall and the sensor travelled
    // along.
    EXPECT_LT(body->GetTransform().Position().y, 2.0f);
}
