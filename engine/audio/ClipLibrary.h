#pragma once
// ClipLibrary: the game's audio clips by name ("gunshot_rifle", "ui_click"), so content
// asks for a sound by name instead of holding sample data. The AudioSystem owns one; the
// SoundSynth fills it at start-up. Names compare exactly (case-sensitive).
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
    // The clip, or nullptr and a warning naming the missing clip.
    AudioClipPtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    // Sorted by name.
    std::vector<std::string> Names() const;
    std::size_t Size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
