#include "engine/audio/ClipLibrary.h"

#include "engine/core/Log.h"

namespace engine {

void ClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) {
        Log::Warn("clip library: an empty clip was not added");
        return;
    }
    std::string name = clip->Name();
    clips_[std::move(name)] = std::move(clip);
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (maker_) {
        if (AudioClipPtr made = maker_(name)) {
            clips_[made->Name()] = made;
            return made;
        }
    }
    Log::Warn("clip library: no clip named '{}'", name);
    return nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine
