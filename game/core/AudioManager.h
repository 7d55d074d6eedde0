#pragma once
// AudioManager: plays the interface sounds and the menu music by name for every screen,
// and lives for the whole run: the first one created registers as Instance and survives
// scene loads; a copy made when the menu scene loads again removes its own object. It
// creates one audio source per sound on its object when created (OnCreate). A sound
// name that is not registered is warned about once and does nothing.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/Sound.h"

namespace game {

class AudioManager : public engine::Component {
public:
    static inline engine::Handle<AudioManager> Instance;
    std::vector<Sound> sounds;  // editor

    void OnCreate() override;

    // Restarts the named sound from its beginning.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    // Every sound's source, music included; replaces each sound's own volume.
    void SetMasterVolume(float vol);
    // The last master volume set, 1 before any (the settings panel shows it).
    float MasterVolume() const { return masterVolume_; }
    void SetBgMusicVolume(std::string_view name, float vol);

    // Plays through the live Instance, when there is one (a scene started on its own, as
    // tests do, has none).
    static void PlaySound(std::string_view name);

    // The first sound of that name, or nullptr.
    const Sound* Find(std::string_view name) const;

private:
    Sound* Named(std::string_view name);

    std::set<std::string, std::less<>> warned_;
    float masterVolume_ = 1.0f;
};

}  // namespace game
