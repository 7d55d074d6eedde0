/*
 * Decides, call by call, whether the pilot should escort a hostage, collect an item, go and free a
 * hostage, or return to the hunt. Next first refreshes its list of hostages from the shown minimap
 * markers, then tries those errands in that fixed order. What it learns about each hostage stays
 * in hostages_ between calls and chosen_ keeps the target steady, so the calls must go to one
 * instance with a clock that runs forward.
 */
#include "app/AutoplayRescue.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/services/MinimapMarker.h"
#include "game/mission/PickupItem.h"

namespace app {

namespace {

using Kind = framework::MinimapMarker::Kind;

constexpr float kMoved = 1.5f;        // metres from where it stood: it has set off
constexpr float kBeside = 1.8f;       // well inside its trigger, not in its way
constexpr float kEscortGap = 4.0f;    // keep within this of an escorted hostage
constexpr double kUseAfter = 2.5;     // seconds beside a still hostage before using it
constexpr double kGiveUpAfter = 5.0;  // then it is locked for now
constexpr double kLeaveFor = 10.0;

float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}

}  // namespace

const engine::SceneObject* AutoplayRescue::ObjectOf(const Hostage* h) {
    return h->object.Get();
}

const engine::SceneObject* AutoplayRescue::ObjectOf(const engine::SceneObject* o) {
    return o;
}

namespace {}  // namespace

// The origin is taken at the first sighting and freed is judged by the distance from it, so a
// hostage must be tracked before it walks. The reference holds only until the next push_back.
AutoplayRescue::Hostage& AutoplayRescue::Track(engine::SceneObject& object) {
    for (Hostage& h : hostages_) {
        if (h.object.Get() == &object) return h;
    }
    Hostage h;
    h.object = &object;
    h.origin = object.transform.Position();
    hostages_.push_back(h);
    return hostages_.back();
}

std::optional<AutoplayRescue::Errand> AutoplayRescue::Next(engine::World& world, glm::vec3 me,
                                                           double now, double missionTime,
                                                           bool enemiesLeft) {
    // Lost objects go first, because the code below reads through h->object without a null test.
    std::erase_if(hostages_, [](const Hostage& h) { return !h.object; });
    std::vector<engine::SceneObject*> items;
    hostagesOnMap_ = 0;
    for (auto* marker : world.FindObjectsOfType<framework::MinimapMarker>()) {
        if (!marker->Shown()) continue;
        if (marker->kind == Kind::Hostage) {
            Hostage& h = Track(marker->Object());
            // Once set, freed stays set, so a hostage that wanders back to its origin is not
            // rescued again.
            h.freed = h.freed || Flat(marker->Object().transform.Position(), h.origin) > kMoved;
            ++hostagesOnMap_;
        } else if (marker->kind == Kind::Pickup &&
                   game::PickupItem::IsCollectible(marker->Object().Name())) {
            items.push_back(&marker->Object());
        }
    }
    itemsOnMap_ = static_cast<int>(items.size());

    // The one chosen before, else the nearest by the straight line (the minimap shows no
    // walls).
    auto nearest = [&](auto&& candidates, auto&& position) {
        // Stays null for an empty list, which the callers read as no such errand.
        decltype(&*candidates.begin()) best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (auto& c : candidates) {
            // The chosen target wins at any real distance: at 40 m it scores about -999960, while
            // a rival at 5 m scores 5.
            const float d = Flat(position(c), me) - (ObjectOf(c) == chosen_.Get() ? 1e6f : 0.0f);
            if (d < bestDistance) {
                bestDistance = d;
                best = &c;
            }
        }
        return best;
    };

    if (enemiesLeft) {
        std::vector<Hostage*> leaving;
        for (Hostage& h : hostages_) {
            if (h.freed) leaving.push_back(&h);
        }
        if (Hostage** escort =
                nearest(leaving, [](Hostage* h) { return h->object->transform.Position(); })) {
            const glm::vec3 at = (*escort)->object->transform.Position();
            Errand e;
            e.point = at;
            e.key = (*escort)->object.Get();
            e.hold = Flat(at, me) < kEscortGap;
            e.what = "escort";
            return e;
        }
        // Until then only the escort above interrupts the hunt; afterwards items and rescues go
        // ahead with enemies still about.
        if (missionTime < huntFirstFor) return std::nullopt;
    }

    if (engine::SceneObject** item =
            nearest(items, [](engine::SceneObject* o) { return o->transform.Position(); })) {
        Errand e;
        e.point = (*item)->transform.Position();
        e.key = *item;
        e.what = "collect";
        chosen_ = *item;
        return e;
    }

    std::vector<Hostage*> waiting, locked;
    for (Hostage& h : hostages_) {
        if (h.freed) continue;
        (now < h.leaveUntil ? locked : waiting).push_back(&h);
    }
    // All locked: the one whose wait ends first, since a rescue elsewhere may have opened it.
    if (waiting.empty() && !locked.empty()) {
        Hostage* soonest = *std::min_element(
            locked.begin(), locked.end(),
            [](const Hostage* a, const Hostage* b) { return a->leaveUntil < b->leaveUntil; });
        // Ends the wait early. With a single hostage left this happens on the next call that gets
        // this far, so it is retried with a fresh use press.
        soonest->leaveUntil = -1.0;
        waiting.push_back(soonest);
    }
    Hostage** next = nearest(waiting, [](Hostage* h) { return h->object->transform.Position(); });
    if (!next) return std::nullopt;
    Hostage& h = **next;
    chosen_ = h.object;
    const glm::vec3 at = h.object->transform.Position();
    Errand e;
    e.point = at;
    e.key = h.object.Get();
    e.what = "rescue";
    if (Flat(at, me) > kBeside) {
        // Stepping away restarts the count, so only an unbroken stay leads to a press or to giving
        // up.
        h.arrivedAt = -1.0;
        return e;
    }
    if (h.arrivedAt < 0.0) h.arrivedAt = now;
    e.hold = true;
    // One press until the give-up below clears usePressed. After arriving at 100 s, the press
    // comes just past 102.5 s and the give-up just past 105 s, with the hostage locked until about
    // 115 s.
    if (now - h.arrivedAt > kUseAfter && !h.usePressed) {
        h.usePressed = true;
        e.use = true;
    }
    if (now - h.arrivedAt > kGiveUpAfter) {
        chosen_.Reset();
        h.leaveUntil = now + kLeaveFor;
        h.arrivedAt = -1.0;
        h.usePressed = false;
    }
    return e;
}

}  // namespace app
