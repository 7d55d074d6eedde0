/*
 * Runs the recipe on the first request and keeps its maps; a map of zero width leaves its pointer
 * null.
 */
#include "engine/render/SurfaceTexture.h"

#include "engine/core/Log.h"

namespace engine {

void SurfaceTexture::Make() const {
    if (made_) return;
    // Set before the recipe check, so a missing recipe warns once.
    made_ = true;
    if (!recipe_) {
        Log::Warn("surface texture '{}' has no recipe; it draws plain", name_);
        return;
    }
    Maps maps = recipe_();
    if (maps.color.Width() > 0) color_ = std::make_shared<const Image>(std::move(maps.color));
    if (maps.normal.Width() > 0) normal_ = std::make_shared<const Image>(std::move(maps.normal));
}

}  // namespace engine
