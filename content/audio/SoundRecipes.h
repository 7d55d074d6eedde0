#pragma once
// SoundRecipes: the game's sounds, made in code since the game ships no audio files:
// interface sounds, the menu music loop, wave stingers, gunshots by gun class, explosions,
// footsteps, knife swings, bullet impacts and short voice calls (a soldier's and a
// civilian's). The same seed makes the same samples everywhere and on any thread; each clip
// draws from a random stream of its own, so a clip does not depend on which others were
// made before it. The engine's clip library makes them when asked (ahead of use, on its
// worker) and caches them by Key.
//
// Names (StandardNames):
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
#include "engine/audio/ClipRecipes.h"
#include "engine/audio/SynthRandom.h"

namespace content {

class SoundRecipes : public engine::ClipRecipes {
public:
    enum class Gun { Pistol, Rifle, Shotgun, Sniper, Silenced };
    enum class Call { Alert, Hurt, Death, Follow, Stay, Thanks, Laugh };

    explicit SoundRecipes(std::uint64_t seed = 1, int sampleRate = 44100);

    static const std::vector<std::string>& StandardNames();

    // --- ClipRecipes ---
    bool Has(std::string_view name) const override;
    // One standard clip by name; nullptr and a warning when there is no such recipe.
    engine::AudioClipPtr Make(std::string_view name) const override;
    // The name, the seed, the rate and a fingerprint of the recipes' code.
    std::string Key(std::string_view name) const override;
    // Every standard clip, the menu music first.
    std::vector<std::string> MakeAhead() const override;

    engine::AudioClipPtr Click() const;
    engine::AudioClipPtr Back() const;
    engine::AudioClipPtr ExtraButton() const;
    engine::AudioClipPtr HealChime() const;
    engine::AudioClipPtr MenuMusic() const;
    engine::AudioClipPtr WaveStart() const;
    engine::AudioClipPtr WaveEnd() const;
    engine::AudioClipPtr Gunshot(Gun gun) const;
    engine::AudioClipPtr Explosion(int variant) const;
    engine::AudioClipPtr Footstep(int variant) const;
    // A light shoe rather than a boot: a softer, brighter step with little grit.
    engine::AudioClipPtr SoftFootstep(int variant) const;
    engine::AudioClipPtr KnifeSwing(int variant) const;
    engine::AudioClipPtr BulletImpact() const;
    engine::AudioClipPtr Voice(Call call, int variant) const;

private:
    // A random stream of the clip's own, from the seed and the clip's name.
    engine::SynthRandom RandomFor(std::string_view name) const;
    engine::AudioClipPtr Mono(std::string name, std::vector<float> samples) const;
    // A brass-like chord stinger; chords are MIDI notes struck at `times`.
    engine::AudioClipPtr Stinger(std::string name, const std::vector<std::vector<int>>& chords,
                                 const std::vector<float>& times, float length, float brightness,
                                 bool pickupSnare) const;

    std::uint64_t seed_;
    float rate_;
};

}  // namespace content
