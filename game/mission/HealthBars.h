#pragma once
// HealthBars: the world's player health bars (ImageHealthScript), one list per World (an
// EngineSystem, added on first use), so the game's health hook writes each new value
// without searching the world at every hit. A bar joins when it is created and stays
// while hidden; it leaves when destroyed.
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {
class World;
}

namespace game {

class ImageHealthScript;

class HealthBars : public engine::EngineSystem {
public:
    static HealthBars& Of(engine::World& world);
    static HealthBars* Find(const engine::World& world);

    std::span<ImageHealthScript* const> All() const { return bars_; }
    void Add(ImageHealthScript& bar);
    void Remove(ImageHealthScript& bar);
    void Shutdown(engine::World&) override;

private:
    std::vector<ImageHealthScript*> bars_;
};

}  // namespace game
