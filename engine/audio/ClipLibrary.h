#pragma once
// ClipLibrary: audio clips by name, so content asks for a sound by name instead of holding
// sample data. The AudioSystem owns one. Clips are added up front, or come from recipes
// (ClipRecipes): a clip asked for is handed out at once as a deferred clip, and its samples
// are made the first time it plays, or earlier on the library's worker thread, or read from
// a cache of made clips. So a start pays only for what its first frame plays, and a clip
// played before the worker reached it is made at once (waited for, when the worker is on
// it). Names compare exactly (case-sensitive). Find, Add and the set-up calls belong to the
// main thread; the worker only makes clips.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipCache;
class ClipRecipes;

class ClipLibrary {
public:
    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    ~ClipLibrary();

    // Registers the clip under its own name; a clip of the same name is replaced.
    void Add(AudioClipPtr clip);
    // Where clips that were not added come from. Clips already handed out keep theirs.
    void SetRecipes(std::shared_ptr<const ClipRecipes> recipes);
    // Made clips are kept in, and first looked for in, this cache; none by default.
    void SetCache(std::shared_ptr<const ClipCache> cache);
    // Starts the worker thread, which makes the recipes' make-ahead clips, in their order,
    // and every clip asked for that is not yet made. Stopped when the library goes.
    void MakeAheadInBackground();
    // Waits until the worker has made everything it was given; at once without a worker.
    void WaitForWorker();
    void StopWorker();

    // The clip (a deferred one when the recipes know the name), or nullptr and a warning
    // naming it.
    AudioClipPtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    // Sorted by name.
    std::vector<std::string> Names() const;
    std::size_t Size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

private:
    AudioClipPtr Deferred(std::string_view name) const;
    void Queue(const AudioClipPtr& clip) const;
    void Work(std::stop_token stop);

    mutable std::map<std::string, AudioClipPtr, std::less<>> clips_;  // recipes' clips too
    std::shared_ptr<const ClipRecipes> recipes_;
    std::shared_ptr<const ClipCache> cache_;

    mutable std::mutex mutex_;  // guards what the worker shares: queue_, busy_
    mutable std::condition_variable_any changed_;
    mutable std::deque<AudioClipPtr> queue_;
    bool busy_ = false;
    std::jthread worker_;
};

}  // namespace engine
