#pragma once
// ClipCache: made clips kept on disk between runs, so a start does not make them again: one
// file per clip in a folder (the user's cache folder), found by the clip's name and the key
// of its recipe. An entry for another key is not this clip's (the recipe changed, another
// seed): storing the clip removes it, so the cache holds one entry a clip. An entry that does not
// read back whole (cut short, changed on disk) is warned about and ignored, so the clip is made
// again and stored over it. A folder that cannot be written is warned about once; the game goes on
// without. Load and Store may run on several threads at once.
#include <atomic>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipCache {
public:
    explicit ClipCache(std::string folder);

    const std::string& Folder() const { return folder_; }
    // The clip stored under `name` and `key`, or nullptr.
    AudioClipPtr Load(std::string_view name, std::string_view key) const;
    // Stores `clip` under its name and `key`; false when it could not be written.
    bool Store(const AudioClip& clip, std::string_view key) const;
    // The entry's file (whether or not it exists).
    std::string PathOf(std::string_view name, std::string_view key) const;

private:
    // Removes the entries of `name` other than the file `kept`.
    void RemoveOthers(std::string_view name, const std::string& kept) const;

    std::string folder_;
    mutable std::atomic<bool> warnedWrite_{false};
};

}  // namespace engine
