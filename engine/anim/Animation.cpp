/*
 * Plays one clip at a time by holding an index into a list of named states and the seconds played.
 * Play finds the name, resets the time and poses at once; LateUpdate then advances and poses until
 * a Once clip ends or Stop is called. The index stays valid because states are replaced in place
 * or appended, not removed.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Animation::OnEnable() {
    AddDefault();
    if (playAutomatically && clip) Play();
}

void Animation::LateUpdate() {
    if (playing_ < 0) return;
    const Clock& clock = Component::Time();
    const float dt = unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    time_ += dt * speed;
    // Posing comes before the end test, so an overshooting Once clip still shows its exact end: a
    // 1 s clip moved from 0.98 to 1.03 is sampled at 1.0, then stops.
    Pose();
    const AnimationClip& current = *states_[playing_].clip;
    if (current.Wrap() == AnimationClip::WrapMode::Once && time_ >= current.Length()) {
        playing_ = -1;  // the last pose stays
    }
}

void Animation::AddClip(AnimationClipPtr added) {
    if (!added) return;
    std::string name = added->Name();
    AddClip(std::move(added), std::move(name));
}

void Animation::AddClip(AnimationClipPtr added, std::string name) {
    if (!added) {
        Log::Warn("Animation on {}: an empty clip was not added as '{}'", Object().Path(), name);
        return;
    }
    const int i = Find(name);
    if (i >= 0) {
        // Playback stops because the time played belonged to the old clip; the empty binding below
        // makes the new clip look up its own targets.
        if (playing_ == i) playing_ = -1;
        states_[i] = {std::move(name), std::move(added), {}};
    } else {
        states_.push_back({std::move(name), std::move(added), {}});
    }
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    const int i = Find(name);
    return i >= 0 ? states_[i].clip : nullptr;
}

int Animation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animation::AddDefault() {
    // Compares clips, not just names: another clip held under the default's name is replaced by
    // the default.
    if (clip && GetClip(clip->Name()) != clip) AddClip(clip);
}

bool Animation::Play() {
    if (!clip) {
        Log::Warn("Animation on {}: Play without a default clip", Object().Path());
        return false;
    }
    AddDefault();
    return Play(clip->Name());
}

bool Animation::Play(std::string_view name) {
    AddDefault();
    const int i = Find(name);
    if (i < 0) {
        Log::Warn("Animation on {}: no clip named '{}'", Object().Path(), name);
        return false;
    }
    playing_ = i;
    time_ = 0.0f;
    Pose();
    return true;
}

void Animation::Stop() {
    playing_ = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && states_[playing_].name == name;
}

float Animation::Length(std::string_view name) const {
    if (AnimationClipPtr c = GetClip(name)) return c->Length();
    // Covers a default clip not yet added to the states, which this const method cannot add.
    if (clip && clip->Name() == name) return clip->Length();
    Log::Warn("Animation on {}: no clip named '{}'", Object().Path(), name);
    return 0.0f;
}

std::string_view Animation::PlayingName() const {
    return playing_ >= 0 ? std::string_view(states_[playing_].name) : std::string_view();
}

void Animation::Pose() {
    State& s = states_[playing_];
    s.clip->Sample(Object(), s.clip->ClipTime(time_), s.binding);
}

}  // namespace engine
