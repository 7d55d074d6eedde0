/*
 * Runs an endless cycle of waves driven by a count of living soldiers. StartWave fills enemies
 * from totalEnemies and places them, and CheckEnemiesStatus counts them down; at zero it pays the
 * reward and schedules StartWave again. WaveLoading runs beside that delay and only shows the
 * panel.
 */
#include "game/survival/MyWaveManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"
#include "game/mission/HudMenuListener.h"

namespace game {

namespace {

void Announce(std::string text) {
    if (HudMenuListener* hud = HudMenuListener::Instance.Get()) hud->ShowDialogue(std::move(text));
}

}  // namespace

void MyWaveManager::OnCreate() {
    if (FakeLoading) FakeLoading->SetActive(false);
    On("StartWave", &MyWaveManager::StartWave);
}

void MyWaveManager::Start() {
    Constants::sceneToLoad = 2;
    Instance = this;
    const std::vector<engine::SceneObject*> spawners = GetWorld().FindAllWithTag("EnemySpawner");
    SpawnerNodes.assign(spawners.begin(), spawners.end());
    if (SpawnerNodes.empty())
        engine::Log::Error(
            "wave manager {}: no object tagged \"EnemySpawner\"; no wave can "
            "place its soldiers",
            Object().Path());
    Invoke("StartWave", kFirstWaveDelay);
    // Keeps the editor's size before enemies becomes the live count; StartWave, 5 s later, reads
    // it from here.
    totalEnemies = enemies;
}

void MyWaveManager::StartWave() {
    waveNumber += 1;
    Announce("Wave Number " + std::to_string(waveNumber));
    AudioManager::PlaySound(SoundNames::WaveStarted);
    enemies = totalEnemies;
    if (enemies <= 0) return;

    int placed = 0;
    for (int i = 0; i < enemies; ++i) {
        if (SpawnerNodes.empty()) break;
        const auto pick =
            static_cast<std::size_t>(Rand().Range(0, static_cast<int>(SpawnerNodes.size())));
        engine::SceneObject* spawner = SpawnerNodes[pick].Get();
        // A spawner that no longer exists costs the wave one soldier; there is no second pick, and
        // the count is corrected after the loop.
        if (!spawner) continue;
        // Position comes from the spawner, but rotation from this manager's own object.
        if (GetWorld().Instantiate(EnemyTemplate, spawner->transform.Position(),
                                   GetTransform().Rotation()))
            ++placed;
    }
    // A wave counts the soldiers it has: one that could not be placed would never die and
    // the wave would never end.
    if (placed < enemies) {
        engine::Log::Warn("wave manager {}: wave {} placed {} of its {} soldiers", Object().Path(),
                          waveNumber, placed, enemies);
        enemies = placed;
    }
}

void MyWaveManager::CheckEnemiesStatus() {
    // A wave of 3 goes 2, 1, 0, and only the last death passes the test below.
    enemies -= 1;
    if (enemies > 0) return;

    // Grows from the planned size, not the number placed, so a wave that fell short does not
    // shrink the next one.
    totalEnemies += 1;
    Announce("Wave " + std::to_string(waveNumber) + " Ended");
    AudioManager::PlaySound(SoundNames::WaveEnded);
    // Stored at once: a player who dies in the pause keeps it.
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // waveNumber still names the wave just ended, as StartWave raises it later. Ending wave 2 adds
    // 100 * 2 + 500 = 700.
    store.SetInt(ProgressKeys::TotalCash, store.GetInt(ProgressKeys::TotalCash, 0) +
                                              kRewardPerWave * waveNumber + kRewardBase);
    // The two timers are independent: the panel is gone before the next wave only while
    // kLoadingDelay plus kLoadingSeconds, now 5.5 s, stays below kNextWaveDelay.
    StartRoutine("WaveLoading", WaveLoading());
    Invoke("StartWave", kNextWaveDelay);
}

engine::Routine MyWaveManager::WaveLoading() {
    co_await engine::Wait::Seconds(kLoadingDelay);
    if (FakeLoading) FakeLoading->SetActive(true);
    co_await engine::Wait::Seconds(kLoadingSeconds);
    if (FakeLoading) FakeLoading->SetActive(false);
}

}  // namespace game
