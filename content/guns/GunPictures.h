#pragma once
// GunPictures: a side view of each gun of the gun table, drawn in code (the game ships no
// art): receiver, barrel, magazine, grip, stock, and the sights and attachments its kind
// carries, in its own colours. The armory shows them large, the mode menu beside the
// loadout names and the HUD in a corner. Drawn once and kept class-wide, like loaded art.
#include "engine/ui/Sprite.h"

namespace content {

class GunPictures {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 120;

    // Gun number 1..11; an empty sprite outside that range.
    static const engine::Sprite& Picture(int gunNumber);
};

}  // namespace content
