/*
 * Keeps one build function per path in an ordered map and refuses an empty path or an empty
 * function.
 */
#include "engine/core/TemplateRegistry.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

void TemplateRegistry::Register(std::string path, Build build) {
    if (!DM_ASSERT(!path.empty(), "a template needs a path") ||
        !DM_ASSERT(build, "template '{}' has no build function", path)) {
        return;
    }
    // The check comes before the path is moved into the map.
    if (templates_.count(path))
        Log::Warn("template '{}' registered twice; the later one wins", path);
    templates_[std::move(path)] = std::move(build);
}

const TemplateRegistry::Build* TemplateRegistry::Find(std::string_view path) const {
    auto it = templates_.find(path);
    // The pointer stays valid as other templates are added, since map nodes do not move.
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, build] : templates_) paths.push_back(path);
    return paths;
}

}  // namespace engine
