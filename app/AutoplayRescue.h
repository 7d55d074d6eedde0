#pragma once
// AutoplayRescue: the autoplay pilot's errands besides the fight, as a player plans them
// from the minimap: hostage dots and pickup dots. With enemies left it lets the pilot hunt
// them first (a rescue under fire costs hostages), unless the hunt drags on; then it picks
// up the mission's items (the collectibles, not ammunition or a dropped gun) and walks to
// each hostage that has not left yet, stands in its rescue trigger, and uses it if it does
// not move. A hostage that set off while enemies are still about is escorted: the pilot
// keeps near it and fights.
// A hostage that does not react (a chain's later one, still locked) is left for a while
// and tried again. It keeps to the item or hostage it chose until that is done, so two at
// about the same distance do not pull it to and fro.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace app {

class AutoplayRescue {
public:
    // Seconds the pilot hunts enemies before it turns to the rescue anyway.
    double huntFirstFor = 240.0;

    struct Errand {
        glm::vec3 point{0.0f};
        const engine::SceneObject* key = nullptr;  // what the walk is toward (for its path)
        bool hold = false;                         // stay put: the hostage alongside is moving off
        bool use = false;                          // press the use button this frame
        const char* what = "";
    };

    // What to do when no enemy is in sight; nothing: hunt the enemies.
    std::optional<Errand> Next(engine::World& world, glm::vec3 me, double now, double missionTime,
                               bool enemiesLeft);

    int HostagesOnMap() const { return hostagesOnMap_; }
    int ItemsOnMap() const { return itemsOnMap_; }

private:
    struct Hostage {
        engine::Handle<engine::SceneObject> object;
        glm::vec3 origin{0.0f};
        double arrivedAt = -1.0;   // the pilot reached it; < 0: not beside it
        double leaveUntil = -1.0;  // tried and locked: leave it alone until then
        bool usePressed = false;
        bool freed = false;
    };
    Hostage& Track(engine::SceneObject& object);
    static const engine::SceneObject* ObjectOf(const Hostage* h);
    static const engine::SceneObject* ObjectOf(const engine::SceneObject* o);

    std::vector<Hostage> hostages_;
    engine::Handle<engine::SceneObject> chosen_;  // the item or hostage it is going for
    int hostagesOnMap_ = 0;
    int itemsOnMap_ = 0;
};

}  // namespace app
