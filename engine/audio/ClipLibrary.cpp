/*
 * Hands out named clips that may still be unmade and fills them in later, on first play or on a
 * worker thread. A name missing from the map becomes a deferred clip, recorded there so later
 * lookups share it, and is queued if the worker runs. The map is used without a lock, on the
 * calling thread; the mutex covers just the queue and the busy flag. Recipes must be set before
 * the worker is started, or no worker starts.
 */
#include "engine/audio/ClipLibrary.h"

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipRecipes.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Makes one clip: from the cache when it holds it, else by its recipe, then stored there.
AudioClipPtr MakeClip(const std::shared_ptr<const ClipRecipes>& recipes,
                      const std::shared_ptr<const ClipCache>& cache, const std::string& name) {
    // An empty key, from having no cache or from the recipe itself, skips both the lookup and the
    // store.
    const std::string key = cache ? recipes->Key(name) : std::string();
    if (!key.empty()) {
        if (AudioClipPtr kept = cache->Load(name, key)) return kept;
    }
    AudioClipPtr made = recipes->Make(name);
    if (made && !key.empty()) cache->Store(*made, key);
    return made;
}

}  // namespace

ClipLibrary::~ClipLibrary() {
    StopWorker();
}

void ClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) {
        Log::Warn("clip library: an empty clip was not added");
        return;
    }
    std::string name = clip->Name();
    clips_[std::move(name)] = std::move(clip);
}

void ClipLibrary::SetRecipes(std::shared_ptr<const ClipRecipes> recipes) {
    recipes_ = std::move(recipes);
}

void ClipLibrary::SetCache(std::shared_ptr<const ClipCache> cache) {
    cache_ = std::move(cache);
}

AudioClipPtr ClipLibrary::Deferred(std::string_view name) const {
    if (!recipes_ || !recipes_->Has(name)) return nullptr;
    std::string key(name);
    // The closure owns its recipes, cache and name, so the clip can still be made after the
    // library has changed them or gone.
    AudioClipPtr clip = AudioClip::Deferred(
        key, [recipes = recipes_, cache = cache_, key] { return MakeClip(recipes, cache, key); });
    clips_[std::move(key)] = clip;
    return clip;
}

AudioClipPtr ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    if (AudioClipPtr clip = Deferred(name)) {
        Queue(clip);
        return clip;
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

// --- the worker ---

void ClipLibrary::MakeAheadInBackground() {
    if (worker_.joinable() || !recipes_) return;
    for (const std::string& name : recipes_->MakeAhead()) {
        auto it = clips_.find(name);
        AudioClipPtr clip = it != clips_.end() ? it->second : Deferred(name);
        if (clip && !clip->IsReady()) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(clip));
        }
    }
    // Started after the queue is filled, so the first clips need no notification.
    worker_ = std::jthread([this](std::stop_token stop) { Work(std::move(stop)); });
}

void ClipLibrary::Queue(const AudioClipPtr& clip) const {
    if (!worker_.joinable()) return;  // made when first played
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(clip);
    }
    // Wakes all because the worker and WaitForWorker sleep on the same condition.
    changed_.notify_all();
}

void ClipLibrary::Work(std::stop_token stop) {
    while (true) {
        AudioClipPtr clip;
        {
            std::unique_lock lock(mutex_);
            busy_ = false;
            changed_.notify_all();
            changed_.wait(lock, stop, [this] { return !queue_.empty(); });
            // A stop can end the wait with clips still queued; they are left unmade here.
            if (stop.stop_requested() || queue_.empty()) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop; otherwise WaitForWorker could see an empty queue
            // and return while the last clip is still being made.
            busy_ = true;
        }
        // Runs unlocked, so Find can queue more clips meanwhile.
        clip->Prepare();
    }
}

void ClipLibrary::WaitForWorker() {
    if (!worker_.joinable()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipLibrary::StopWorker() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    // Waits for the clip in hand to finish.
    worker_.join();
    worker_ = std::jthread();
    std::lock_guard lock(mutex_);
    queue_.clear();
    busy_ = false;
}

}  // namespace engine
