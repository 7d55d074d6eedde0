#pragma once
// EffectTemplates: the explosion parts the box explosions spawn and the props that blow up:
//   "Effects/Target Explosion"  fire column, dust ring, sparks and flying debris; by chance
//                               burning debris ("Effects/Burning Debris")
//   "Effects/Explosion Light"   an orange point light that fades out (LightDecay)
//   "Effects/Smoke"             a column of black smoke for several seconds
//   "Effects/Fragment 1".."3"   flying metal fragments, tagged "shrapnel"
//   "Effects/Wreck 1".."3"      charred wreck pieces that smoulder
//   "Effects/Blast"             a self-removing blast with its sounds (explosionForce)
//   "Props/Explosive Barrel", "Props/Ammo Crate"   explosive props of the levels
//   "Props/Test Crate", "Props/Test Barrel"        the range's test boxes, tagged "box"
//   "Props/Falling Lamp", "Props/Land Mine"        the range's other damageable props
// Every effect removes itself once it has played out.
#include <array>

namespace engine {
class World;
}

namespace content {

class EffectTemplates {
public:
    static constexpr const char* kTargetExplosion = "Effects/Target Explosion";
    static constexpr const char* kBurningDebris = "Effects/Burning Debris";
    static constexpr const char* kExplosionLight = "Effects/Explosion Light";
    static constexpr const char* kSmoke = "Effects/Smoke";
    static constexpr std::array<const char*, 3> kFragments = {
        "Effects/Fragment 1", "Effects/Fragment 2", "Effects/Fragment 3"};
    static constexpr std::array<const char*, 3> kWrecks = {"Effects/Wreck 1", "Effects/Wreck 2",
                                                           "Effects/Wreck 3"};
    static constexpr const char* kBlast = "Effects/Blast";
    static constexpr const char* kBarrel = "Props/Explosive Barrel";
    static constexpr const char* kAmmoCrate = "Props/Ammo Crate";
    static constexpr const char* kTestCrate = "Props/Test Crate";
    static constexpr const char* kTestBarrel = "Props/Test Barrel";
    static constexpr const char* kFallingLamp = "Props/Falling Lamp";
    static constexpr const char* kLandMine = "Props/Land Mine";

    static void Register(engine::World& world);
};

}  // namespace content
