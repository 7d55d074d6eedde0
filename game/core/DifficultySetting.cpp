/*
 * Maps the stored level to four multipliers and applies them to a soldier's difficulty values.
 * Read turns the store's integer into a Level, ScaleOf picks the row for it, and Apply multiplies
 * a copy, leaving the caller's value untouched. Apply is meant for unscaled values: passing its
 * result in again would multiply a second time.
 */
#include "game/core/DifficultySetting.h"

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/ProgressKeys.h"

namespace game {

namespace {

struct Scale {
    float reaction, aimError, settle, damage;
};

Scale ScaleOf(DifficultySetting::Level level) {
    switch (level) {
        case DifficultySetting::Level::Easy:
            // Above 1 slows or widens, below 1 quickens or tightens: on Easy a reaction time of
            // 0.5 becomes 0.8 and a damage scale of 1 becomes 0.6.
            return {1.6f, 1.45f, 1.5f, 0.6f};
        case DifficultySetting::Level::Hard:
            return {0.75f, 0.8f, 0.75f, 1.3f};
        case DifficultySetting::Level::Normal:
            break;
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

DifficultySetting::Level DifficultySetting::Read(const engine::World& world) {
    const auto* store = world.System<engine::SettingsStore>();
    // A world without a settings store reads as 0, which is Normal.
    const int stored = store ? store->GetInt(ProgressKeys::Difficulty) : 0;
    // Anything else (a damaged value) is the default.
    if (stored == -1) return Level::Easy;
    if (stored == 1) return Level::Hard;
    return Level::Normal;
}

void DifficultySetting::Write(engine::World& world, Level level) {
    if (auto* store = world.System<engine::SettingsStore>())
        store->SetInt(ProgressKeys::Difficulty, static_cast<int>(level));
}

std::string_view DifficultySetting::Name(Level level) {
    switch (level) {
        case Level::Easy:
            return "EASY";
        case Level::Hard:
            return "HARD";
        case Level::Normal:
            break;
    }
    return "NORMAL";
}

framework::SoldierDifficulty DifficultySetting::Apply(framework::SoldierDifficulty soldier,
                                                      Level level) {
    const Scale s = ScaleOf(level);
    soldier.reactionTime *= s.reaction;
    // Both aim error limits take the same factor, so their ratio stays the same at each level.
    soldier.maxAimError *= s.aimError;
    soldier.minAimError *= s.aimError;
    soldier.aimSettleTime *= s.settle;
    soldier.damageScale *= s.damage;
    return soldier;
}

}  // namespace game
