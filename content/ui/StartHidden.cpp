/*
 * Switches its own object inactive from the Start hook.
 */
#include "content/ui/StartHidden.h"

#include "engine/core/SceneObject.h"

namespace content {

void StartHidden::Start() {
    Object().SetActive(false);
}

}  // namespace content
