/*
 * Keeps the scenes in one flat list, where a second registration of an index or name takes over
 * the earlier entry's place. Both lookups scan from the front and return nullptr when nothing
 * matches.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

void SceneRegistry::Register(int index, std::string name, Build build) {
    if (!DM_ASSERT(index >= 0 && !name.empty(),
                   "scene {} '{}': a scene needs a build index of 0 "
                   "or more and a name",
                   index, name)) {
        return;
    }
    for (auto& entry : scenes_) {
        if (entry.info.index == index || entry.info.name == name) {
            Log::Warn("scene {} '{}' registered twice; the later one wins", index, name);
            // Replacing in place keeps the list's length and order.
            entry = Entry{{index, std::move(name)}, std::move(build)};
            return;
        }
    }
    scenes_.push_back(Entry{{index, std::move(name)}, std::move(build)});
}

// The pointer leads into scenes_, so a later Register that grows the vector can leave it dangling.
const SceneRegistry::Entry* SceneRegistry::Find(int index) const {
    for (const auto& entry : scenes_) {
        if (entry.info.index == index) return &entry;
    }
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::Find(std::string_view name) const {
    for (const auto& entry : scenes_) {
        if (entry.info.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace engine
