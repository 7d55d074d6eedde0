#pragma once
// GunTable: the game's eleven guns as plain data, in armory order. Gun number n (1-11) is
// entry n - 1; it sits at index n of the player's weapon order. Gun 1 is the pistol every
// player owns from the first run, so it costs nothing. The armory shows the names, prices
// and the four 0-1 stat fills; the player's weapons take the combat values.
#include <array>
#include <cstddef>
#include <string_view>

namespace content {

struct GunSpec {
    enum class Kind { Pistol, Smg, Rifle, Shotgun, Marksman, Sniper, MachineGun };

    std::string_view name;
    int price = 0;  // cash
    Kind kind = Kind::Pistol;
    float damage = 0.0f;      // hit points per hit (per pellet for a shotgun)
    int pellets = 1;          // rays per shot
    float fireRate = 0.0f;    // shots per second while the trigger is held
    bool automatic = false;   // fires while held; otherwise one shot per press
    int magazine = 0;         // rounds per magazine
    int spareMagazines = 0;   // magazines carried besides the loaded one
    float reloadTime = 0.0f;  // seconds
    float range = 0.0f;       // metres a hit-scan ray reaches
    float spread = 0.0f;      // degrees of cone, hip fire
    bool silenced = false;
    float zoomFieldOfView = 0.0f;  // degrees while aiming
    std::string_view shotClip;     // name in the engine's clip library

    // What the armory's four bars show, 0..1: more is longer for each.
    float damageFill = 0.0f;
    float fireRateFill = 0.0f;
    float clipSizeFill = 0.0f;
    float reloadTimeFill = 0.0f;
};

class GunTable {
public:
    static constexpr std::size_t kCount = 11;

    static const std::array<GunSpec, kCount>& Guns();
    // Gun number 1..11; nullptr outside that range.
    static const GunSpec* ByNumber(int gunNumber);
};

}  // namespace content
