/*
 * Holds a list of quality levels and the index of the one in use. The constructor replaces an
 * empty list and passes the levels through Sanitised, and SetLevel clamps its index, so there is a
 * level to read at any time and its numbers are within range. Choosing by name looks up the index
 * and goes through the same clamped path.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

QualityLevel Sanitised(QualityLevel level) {
    level.renderScale = std::clamp(level.renderScale, 0.25f, 1.0f);
    // Rounds down to a supported sample count: 6 becomes 4, and 1 becomes 0.
    level.antiAliasing = level.antiAliasing >= 8   ? 8
                         : level.antiAliasing >= 4 ? 4
                         : level.antiAliasing >= 2 ? 2
                                                   : 0;
    // Zero or less means off, so the lower bound applies to positive sizes: 100 becomes 256.
    level.shadowMap = level.shadowMap <= 0 ? 0 : std::clamp(level.shadowMap, 256, 4096);
    level.textureSize = level.textureSize <= 0 ? 0 : std::clamp(level.textureSize, 64, 4096);
    return level;
}

}  // namespace

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
    // The values go by position, in the order of QualityLevel's fields.
    return {{"Low", 0.5f, false, 0, 0, false, 128, false},
            {"Medium", 0.75f, true, 0, 0, true, 0, true},
            {"High", 1.0f, true, 4, 2048, true, 0, true}};
}

QualitySettings::QualitySettings() : QualitySettings(DefaultLevels()) {}

QualitySettings::QualitySettings(std::vector<QualityLevel> levels) {
    if (levels.empty()) levels = DefaultLevels();
    for (QualityLevel& level : levels) levels_.push_back(Sanitised(std::move(level)));
    // Levels run from lowest to highest, so the last is the best.
    index_ = LevelCount() - 1;
}

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    for (const QualityLevel& level : levels_) names.push_back(level.name);
    return names;
}

void QualitySettings::SetLevel(int index) {
    const int clamped = std::clamp(index, 0, LevelCount() - 1);
    if (clamped != index) {
        Log::Warn("quality level {} does not exist; using {} ({})", index, clamped,
                  levels_[static_cast<std::size_t>(clamped)].name);
    }
    // Choosing the level already in use logs nothing.
    if (clamped != index_)
        Log::Info("graphics quality: {}", levels_[static_cast<std::size_t>(clamped)].name);
    index_ = clamped;
}

bool QualitySettings::SetLevel(std::string_view name) {
    for (int i = 0; i < LevelCount(); ++i) {
        if (levels_[static_cast<std::size_t>(i)].name == name) {
            SetLevel(i);
            return true;
        }
    }
    Log::Warn("quality level '{}' does not exist; staying at {}", name, Level().name);
    return false;
}

}  // namespace engine
