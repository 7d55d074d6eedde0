/*
 * Reports a graphic's enabling and disabling to UiSystem; enabling also forces a redraw.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::OnEnable() {
    verticesDirty_ = true;
    UiSystem::HierarchyChanged(*this);
}

void Graphic::OnDisable() {
    UiSystem::HierarchyChanged(*this);
}

}  // namespace engine
