#pragma once
// AutoplayPilot: plays a mission the way a person would, through the player's own named
// axes and buttons ("Horizontal", "Vertical", "Look X", "Look Y", "Fire", "Reload",
// "NextWeapon"). It knows only what the screen shows: enemy positions from the minimap's
// markers, and whether an enemy is in view from a ray along the camera's line of sight.
// It walks the navigation mesh toward the nearest known enemy, turns at a human rate,
// fires once the sights are on, reloads, switches off empty guns, and asks for a medikit
// when low. With no enemy in sight it runs the mission's other errands: targets
// (AutoplayDemolition), hostages and items (AutoplayRescue); with no round left it walks to
// the nearest pickup. Its turn (Pilot) is LateUpdate.
//
// Hooks: LateUpdate (Pilot), OnDisable.
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/AutoplayDemolition.h"
#include "app/AutoplayRescue.h"
#include "app/Pilot.h"
#include "engine/core/Handle.h"

namespace framework {
class PlayerWeaponSet;
}  // namespace framework

namespace app {

struct AutoplayRig : PilotRig {
    framework::PlayerWeaponSet* weapons = nullptr;
};

class AutoplayPilot : public Pilot<AutoplayRig> {
public:
    // A person's hands: the first shot at a newly seen enemy waits this long, and the aim
    // starts off by up to aimWobble degrees that settle over aimSettle seconds.
    float reactionTime = 0.3f;
    float aimWobble = 3.0f;
    float aimSettle = 0.6f;
    float lowHealth = 45.0f;
    float strafeStrength = 0.8f;  // sideways stick while shooting
    // Called when health is low; true when a medikit was used (the HUD's button).
    std::function<bool(engine::World&)> useMedikit;

    // Let go of every control, so a pilot taken away leaves no stick or trigger held.
    void OnDisable() override;

    int ShotsFired() const { return shots_; }

private:
    friend class AutoplayDemolition;

    using Rig = AutoplayRig;
    bool FindRig(Rig& rig) const override;
    void Fly(const Rig& rig, engine::Input& input) override;
    void Idle() override;
    engine::SceneObject* ChooseTarget(const Rig& rig, bool& visible) const;
    // The nearest pickup on the map (ammunition, a mission's items), or nullptr.
    engine::SceneObject* NearestPickup(const Rig& rig) const;
    // No gun the player carries has a round left.
    bool OutOfRounds(const Rig& rig) const;
    bool InView(const Rig& rig, engine::SceneObject& enemy) const;
    // Whether the first thing on the line from the eye to `point` is `object` (or its part).
    bool Sees(const Rig& rig, engine::SceneObject& object, glm::vec3 point) const;
    void Walk(const Rig& rig, engine::SceneObject& target);
    void Walk(const Rig& rig, glm::vec3 goal, const engine::SceneObject* key);
    void Press(const std::string& button);

    // The enemy in sight and since when, and the aim's starting offset for it.
    const engine::SceneObject* sighted_ = nullptr;
    double sightedAt_ = -100.0;
    glm::vec3 wobble_{0.0f};

    AutoplayRescue errands_;
    const char* errand_ = nullptr;                 // the errand under way, for the progress lines
    const engine::SceneObject* target_ = nullptr;  // what the path leads to; compared only
    std::vector<glm::vec3> path_;
    std::size_t corner_ = 0;
    double pathTime_ = -100.0;
    double lastMedikit_ = -100.0;
    bool triggerDown_ = false;
    int shots_ = 0;
    AutoplayDemolition demolition_;
};

}  // namespace app
