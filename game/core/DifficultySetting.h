#pragma once
// DifficultySetting: the player's choice of how hard the soldiers fight (Easy, Normal,
// Hard), kept in the progress store under "Difficulty" (-1, 0, 1; a missing key is Normal).
// It scales what the soldiers do: how soon they fire after spotting the player, how wide
// they aim and how fast that settles, and how much a round of theirs takes. It never
// touches rewards, the soldiers' numbers or their health. Read when a level or a wave
// builds its soldiers; the settings panel changes it.
#include <string_view>

#include "framework/npc/SoldierDifficulty.h"

namespace engine {
class World;
}

namespace game {

class DifficultySetting {
public:
    enum class Level { Easy = -1, Normal = 0, Hard = 1 };

    static Level Read(const engine::World& world);
    static void Write(engine::World& world, Level level);
    static std::string_view Name(Level level);  // "EASY", "NORMAL", "HARD"

    static framework::SoldierDifficulty Apply(framework::SoldierDifficulty soldier, Level level);
    static framework::SoldierDifficulty Apply(framework::SoldierDifficulty soldier,
                                              const engine::World& world) {
        return Apply(soldier, Read(world));
    }
};

}  // namespace game
