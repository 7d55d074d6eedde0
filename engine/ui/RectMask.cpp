/*
 * Reports to UiSystem when a mask is enabled or disabled.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void RectMask::OnEnable() {
    UiSystem::HierarchyChanged(*this);
}

void RectMask::OnDisable() {
    UiSystem::HierarchyChanged(*this);
}

}  // namespace engine
