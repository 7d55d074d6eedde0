#pragma once
// Pilot: what every autoplay pilot (the missions', the story's) does at the top of its turn,
// and the moves they share. Each turn it lets go of the buttons tapped last frame (the
// player's code has read them), finds the player's parts afresh, and lets go of every
// control while there is no live player to fly; otherwise the pilot's own Fly plays the
// frame. The turn is LateUpdate, so the player reads its writes next frame, as it would a
// finger's. `Rig` is the pilot's set of the player's parts: PilotRig and what it adds.
//
// Hooks: LateUpdate.
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <type_traits>

#include "app/PilotHands.h"
#include "app/PilotLook.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/player/PlayerVitals.h"

namespace framework {
class LookController;
}

namespace app {

// The parts of the player every pilot reads.
struct PilotRig {
    engine::SceneObject* player = nullptr;
    framework::PlayerVitals* vitals = nullptr;
    framework::LookController* look = nullptr;
    engine::SceneObject* camera = nullptr;
};

template <class Rig>
class Pilot : public engine::Component {
    static_assert(std::is_base_of_v<PilotRig, Rig>);

public:
    float maxTurnPerFrame = 6.0f;  // degrees
    float fireWithin = 2.0f;       // degrees of aim error that fires
    float reportEvery = 10.0f;     // game seconds between progress lines
    // Progress lines ("bot: ...") go here.
    std::function<void(const std::string&)> report;

    void LateUpdate() final {
        auto* input = GetWorld().System<engine::Input>();
        if (!input) return;
        hands_.Release(GetWorld());
        Rig rig;
        if (!FindRig(rig) || rig.vitals->dead || !rig.player->ActiveInHierarchy()) {
            Idle();
            return;
        }
        Fly(rig, *input);
    }

protected:
    // Finds the player's parts (found afresh each turn: the player may have been rebuilt);
    // false while any is missing.
    virtual bool FindRig(Rig& rig) const = 0;
    // This turn's play, with the player alive and its parts found.
    virtual void Fly(const Rig& rig, engine::Input& input) = 0;
    // Lets go of the sticks and the trigger (LetGo, and whatever the pilot keeps of them).
    virtual void Idle() = 0;

    void LetGo(const char* fireButton) {
        if (auto* input = GetWorld().System<engine::Input>()) {
            input->SetAxis("Horizontal", 0.0f);
            input->SetAxis("Vertical", 0.0f);
            input->SetAxis("Look X", 0.0f);
            input->SetAxis("Look Y", 0.0f);
            input->SetButton(fireButton, false);
        }
    }

    void Aim(const PilotRig& rig, glm::vec3 point, float& yawError, float& pitchError) {
        PilotLook::Toward(GetWorld(), *rig.look, rig.camera->transform, point, maxTurnPerFrame,
                          yawError, pitchError);
    }

    // The side to step to while shooting, as players learn to (a moving target is harder to
    // hit): it changes every second or so.
    float StrafeSide(double now) {
        if (now >= strafeUntil_) {
            strafeSide_ = -strafeSide_;
            strafeUntil_ = now + 0.8 + 0.6 * Rand().Value();
        }
        return strafeSide_;
    }

    // Every `every` seconds on the way: moved less than `within` metres since the last look,
    // it is stuck against something and steps sideways for a moment, hopping if `mayHop`
    // (it would not, say, on a ladder). True when it starts to step aside: the pilot plans
    // its way again.
    bool Stuck(double now, glm::vec3 at, double every, float within, bool mayHop) {
        if (now - progressTime_ <= every) return false;
        const bool stuck = mayHop && glm::distance(at, progressAt_) < within;
        if (stuck) {
            unstickUntil_ = now + 0.6;
            unstickSide_ = -unstickSide_;
            hands_.Tap(GetWorld(), "Jump");
        }
        Progressed(now, at);
        return stuck;
    }
    // Standing still on purpose (fighting, beside an errand): not stuck.
    void Progressed(double now, glm::vec3 at) {
        progressAt_ = at;
        progressTime_ = now;
    }
    bool Unsticking(double now) const { return now < unstickUntil_; }
    float UnstickSide() const { return unstickSide_; }

    // Whether a progress line is due now; it is counted as written.
    bool ReportDue(double now) {
        if (!report || now - lastReport_ < reportEvery) return false;
        lastReport_ = now;
        return true;
    }

    PilotHands hands_;

private:
    double strafeUntil_ = 0.0;
    float strafeSide_ = 1.0f;
    glm::vec3 progressAt_{0.0f};
    double progressTime_ = 0.0;
    double unstickUntil_ = -1.0;
    float unstickSide_ = 1.0f;
    double lastReport_ = -100.0;
};

}  // namespace app
