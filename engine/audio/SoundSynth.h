#pragma once
// SoundSynth: makes the game's sounds in code at start-up, since the game ships no audio
// files: interface sounds, the menu music loop, wave stingers, gunshots by gun class,
// explosions, footsteps, knife swings, bullet impacts and short voice calls (a soldier's
// and a civilian's). The same seed
// makes the same samples everywhere; each clip draws from a random stream of its own, so a
// clip does not depend on which others were made before it.
//
// Standard names (AddStandardClips registers them all):
//   ui_click ui_back ui_extra heal_chime music_menu (stereo, loops seamlessly)
//   wave_start wave_end
//   gunshot_pistol gunshot_rifle gunshot_shotgun gunshot_sniper gunshot_silenced
//   explosion_1..3 footstep_1..4 footstep_soft_1..3 knife_swing_1..2 bullet_impact
//   voice_alert_1..2 voice_hurt_1..2 voice_death_1..2
//   voice_follow_1..2 voice_stay_1..2 voice_thanks_1..2 voice_laugh_1 (the civilian)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SynthRandom.h"

namespace engine {

class SoundSynth {
public:
    enum class Gun { Pistol, Rifle, Shotgun, Sniper, Silenced };
    enum class Call { Alert, Hurt, Death, Follow, Stay, Thanks, Laugh };

    explicit SoundSynth(std::uint64_t seed = 1, int sampleRate = 44100);

    static const std::vector<std::string>& StandardNames();
    // One standard clip by name; nullptr and a warning when there is no such recipe.
    AudioClipPtr Make(std::string_view name) const;
    // Makes every standard clip and adds it to `library`.
    void AddStandardClips(ClipLibrary& library) const;

    AudioClipPtr Click() const;
    AudioClipPtr Back() const;
    AudioClipPtr ExtraButton() const;
    AudioClipPtr HealChime() const;
    AudioClipPtr MenuMusic() const;
    AudioClipPtr WaveStart() const;
    AudioClipPtr WaveEnd() const;
    AudioClipPtr Gunshot(Gun gun) const;
    AudioClipPtr Explosion(int variant) const;
    AudioClipPtr Footstep(int variant) const;
    // A light shoe rather than a boot: a softer, brighter step with little grit.
    AudioClipPtr SoftFootstep(int variant) const;
    AudioClipPtr KnifeSwing(int variant) const;
    AudioClipPtr BulletImpact() const;
    AudioClipPtr Voice(Call call, int variant) const;

private:
    // A random stream of the clip's own, from the seed and the clip's name.
    SynthRandom RandomFor(std::string_view name) const;
    AudioClipPtr Mono(std::string name, std::vector<float> samples) const;
    // A brass-like chord stinger; chords are MIDI notes struck at `times`.
    AudioClipPtr Stinger(std::string name, const std::vector<std::vector<int>>& chords,
                         const std::vector<float>& times, float length, float brightness,
                         bool pickupSnare) const;

    std::uint64_t seed_;
    float rate_;
};

}  // namespace engine
