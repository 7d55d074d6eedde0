#pragma once
// ClipLibrary: the game's audio clips by name ("gunshot_rifle", "ui_click"), so content
// asks for a sound by name instead of holding sample data. The AudioSystem owns one. Clips
// are added up front, or made on first use by a maker (the SoundSynth), so start-up pays
// only for the sounds a screen really plays. Names compare exactly (case-sensitive).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
public:
    // Registers the clip under its own name; a clip of the same name is replaced.
    void Add(AudioClipPtr clip);
    // Makes a clip that is asked for and not yet in the library; nullptr for unknown names.
    using Maker = std::function<AudioClipPtr(std::string_view name)>;
    void SetMaker(Maker maker) { maker_ = std::move(maker); }
    // The clip (made now if the maker knows it), or nullptr and a warning naming it.
    AudioClipPtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    // Sorted by name.
    std::vector<std::string> Names() const;
    std::size_t Size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

private:
    mutable std::map<std::string, AudioClipPtr, std::less<>> clips_;  // a cache of the maker too
    Maker maker_;
};

}  // namespace engine
