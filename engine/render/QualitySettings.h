#pragma once
// QualitySettings: the graphics quality levels and the one in use. A level trades looks for
// speed: the scene's render scale (the 3D view is drawn at this fraction of the screen's
// pixels and scaled up; the overlay always draws at full size), whether distance fog is
// drawn, multisample anti-aliasing, the sun's shadow map (texels a side; 0: none), the
// surface detail of made textures (normal maps, highlights), the largest texture the GPU
// keeps (bigger ones go up halved until they fit), and whether baked ambient occlusion
// darkens corners. Switching
// takes effect on the next frame drawn; nothing is stored, so the choice lasts until the game
// closes. A frame system with no frame work; headless it keeps the level that was set.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

struct QualityLevel {
    std::string name;
    float renderScale = 1.0f;  // 0.25-1
    bool fog = true;
    int antiAliasing = 0;       // multisample count: 0 (off), 2, 4 or 8
    int shadowMap = 0;          // 0 (no shadows), or 256-4096 texels a side
    bool surfaceDetail = true;  // normal maps and sun highlights on made surfaces
    int textureSize = 0;        // texels a side at most (64-4096); 0: as made
    bool ambientOcclusion = true;
};

class QualitySettings : public EngineSystem {
public:
    // "Low", "Medium", "High"; starts at the highest.
    QualitySettings();
    // Custom levels, lowest first; an empty list keeps the defaults.
    explicit QualitySettings(std::vector<QualityLevel> levels);

    static std::vector<QualityLevel> DefaultLevels();

    const std::vector<QualityLevel>& Levels() const { return levels_; }
    std::vector<std::string> Names() const;
    int LevelCount() const { return static_cast<int>(levels_.size()); }

    int LevelIndex() const { return index_; }
    const QualityLevel& Level() const { return levels_[static_cast<std::size_t>(index_)]; }
    // An index out of range is clamped, with a warning.
    void SetLevel(int index);
    // False (and a warning) for an unknown name; the level stays.
    bool SetLevel(std::string_view name);

private:
    std::vector<QualityLevel> levels_;
    int index_ = 0;
};

}  // namespace engine
