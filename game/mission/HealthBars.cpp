/*
 * Keeps an unordered list of bars for each world; a bar carries its own index, so it can leave
 * without a search.
 */
#include "game/mission/HealthBars.h"

#include "engine/core/World.h"
#include "game/mission/ImageHealthScript.h"

namespace game {

HealthBars& HealthBars::Of(engine::World& world) {
    if (HealthBars* bars = world.System<HealthBars>()) return *bars;
    return world.AddSystem<HealthBars>();
}

HealthBars* HealthBars::Find(const engine::World& world) {
    return world.System<HealthBars>();
}

void HealthBars::Add(ImageHealthScript& bar) {
    // A listed bar has an index of 0 or more, so adding it twice changes nothing.
    if (bar.listIndex_ >= 0) return;
    bar.listIndex_ = static_cast<int>(bars_.size());
    bars_.push_back(&bar);
}

void HealthBars::Remove(ImageHealthScript& bar) {
    const int i = bar.listIndex_;
    if (i < 0 || i >= static_cast<int>(bars_.size()) || bars_[static_cast<std::size_t>(i)] != &bar)
        return;
    // The last bar fills the gap: removing A from A, B, C leaves C, B. The removed bar's index is
    // cleared at the end because it may itself be the last.
    ImageHealthScript* last = bars_.back();
    bars_[static_cast<std::size_t>(i)] = last;
    last->listIndex_ = i;
    bars_.pop_back();
    bar.listIndex_ = -1;
}

void HealthBars::Shutdown(engine::World&) {
    for (ImageHealthScript* bar : bars_) bar->listIndex_ = -1;
    bars_.clear();
}

}  // namespace game
