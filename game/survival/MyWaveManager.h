#pragma once
// MyWaveManager: runs the waves of the survival scene. Wave k brings e + k - 1 soldiers of
// EnemyTemplate, e being the editor value of `enemies` (the first wave's size), each at a
// spawner tagged "EnemySpawner" picked at random. The enemy death step reports each death
// (CheckEnemiesStatus); the death that brings the wave to 0 ends it: the HUD says so, the
// "waveended" sound plays, 100 x k + 500 cash is stored at once, the loading panel shows
// from 3 s to 5.5 s after, and the next wave starts 12 s after. There is no last wave: a
// run ends when the player dies (GameManagerSurvival). All waits are game time.
//
// Hooks: OnCreate (hides the loading panel), Start (survival mode, Instance, the spawners,
// the first wave in 5 s). Delayed call by name: "StartWave". Talks to the HUD's dialogue
// (HudMenuListener::Instance), the audio manager and the progress store.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class MyWaveManager : public engine::Component {
public:
    static inline engine::Handle<MyWaveManager> Instance;
    engine::Handle<engine::SceneObject> FakeLoading;  // editor: shown between waves
    std::vector<engine::Handle<engine::SceneObject>> SpawnerNodes;
    std::string EnemyTemplate;  // editor: the soldier's template path
    // Editor: the first wave's size; while playing, the soldiers of the wave still alive.
    int enemies = 3;
    int totalEnemies = 0;  // the size of the next wave to start
    int waveNumber = 0;    // the current (or last ended) wave, from 1

    static constexpr double kFirstWaveDelay = 5.0;
    static constexpr double kLoadingDelay = 3.0;    // from a wave's end to the loading panel
    static constexpr double kLoadingSeconds = 2.5;  // the loading panel shows this long
    static constexpr double kNextWaveDelay = 12.0;  // from a wave's end to the next wave
    static constexpr int kRewardPerWave = 100;
    static constexpr int kRewardBase = 500;

    void OnCreate() override;
    void Start() override;

    void StartWave();
    // One soldier of the wave has died (the enemy death step, in survival mode only).
    void CheckEnemiesStatus();
    engine::Routine WaveLoading();
};

}  // namespace game
