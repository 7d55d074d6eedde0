#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"
#include "game/survival/MyWaveManager.h"
#include "tests/game/support/GameSession.h"

using game::MyWaveManager;
using game_test::GameSession;

namespace {

// A wave manager on its own in the menu scene: three spawner points, stand-in soldiers
// (tagged "Flesh" like the real ones), its loading panel. A kill is what the enemy death
// step does in survival: the soldier goes and the wave manager hears of it.
struct Waves {
    explicit Waves(int firstWave) {
        game.Store().SetInt("TotalCash", 0);
        game.World().templates.Register(
            "Test/Soldier",
            [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& o = w.CreateObject("Soldier", parent);
                o.SetTag("Flesh");
                return o;
            });
        game.T().Build([&](engine::World& w) {
            for (float x : {-20.0f, 0.0f, 20.0f}) {
                engine::SceneObject& spawner = w.CreateObject("Spawner");
                spawner.SetTag("EnemySpawner");
                spawner.transform.SetPosition({x, 0.0f, 30.0f});
            }
            loading = &w.CreateObject("FakeLoading");
            engine::SceneObject& o = w.CreateObject("WaveManager");
            manager = &o.AddComponent<MyWaveManager>();
            manager->FakeLoading = loading;
            manager->EnemyTemplate = "Test/Soldier";
            manager->enemies = firstWave;
        });
        game.Frames(1);  // its first frame
    }

    int Alive() { return game.CountTagged("Flesh"); }
    int Cash() { return game.Store().GetInt("TotalCash"); }
    void Kill() {
        game.World().Destroy(game.World().FindWithTag("Flesh"));
        manager->CheckEnemiesStatus();
        game.Frames(1);
    }

    GameSession game;
    MyWaveManager* manager = nullptr;
    engine::SceneObject* loading = nullptr;
};

}  // namespace

TEST(WaveManager, WavesGrowByOneAndPayOnTheDeathThatEndsThem) {
    Waves w(3);
    EXPECT_EQ(game::Constants::sceneToLoad, 2) << "survival rules from its first frame";
    EXPECT_FALSE(w.loading->ActiveSelf());
    w.game.Seconds(4.9);
    EXPECT_EQ(w.manager->waveNumber, 0);
    w.game.Seconds(0.2);  // 5 s after the first frame

    struct Wave {
        int soldiers, pay;
    };
    int cash = 0;
    int number = 0;
    for (const Wave& wave : {Wave{3, 600}, Wave{4, 700}, Wave{5, 800}}) {
        SCOPED_TRACE(++number);
        ASSERT_EQ(w.manager->waveNumber, number);
        EXPECT_EQ(w.Alive(), wave.soldiers);
        for (int i = 0; i < wave.soldiers - 1; ++i) w.Kill();
        EXPECT_EQ(w.manager->enemies, 1);
        EXPECT_EQ(w.Cash(), cash) << "not before the last one";
        w.Kill();
        cash += wave.pay;
        EXPECT_EQ(w.Cash(), cash);

        // Between the waves: the loading panel from 3 s to 5.5 s, the next wave at 12 s.
        w.game.Seconds(2.9);
        EXPECT_FALSE(w.loading->ActiveSelf());
        w.game.Seconds(0.2);
        EXPECT_TRUE(w.loading->ActiveSelf());
        w.game.Seconds(2.3);
        EXPECT_TRUE(w.loading->ActiveSelf());
        w.game.Seconds(0.2);
        EXPECT_FALSE(w.loading->ActiveSelf());
        w.game.Seconds(6.2);
        EXPECT_EQ(w.manager->waveNumber, number) << "11.8 s after the end";
        w.game.Seconds(0.3);
    }
    EXPECT_EQ(w.manager->waveNumber, 4);
    EXPECT_EQ(w.Alive(), 6);
}

TEST(WaveManager, ADeathBetweenWavesEndsAWaveAgain) {
    Waves w(3);
    w.game.Seconds(5.1);
    for (int i = 0; i < 3; ++i) w.Kill();
    ASSERT_EQ(w.Cash(), 600);

    // A death heard with no wave running: paid again for wave 1, the next wave one larger
    // still, and one more wave on its way.
    w.manager->CheckEnemiesStatus();
    EXPECT_EQ(w.Cash(), 1200);
    EXPECT_EQ(w.manager->totalEnemies, 5);
    w.game.Seconds(12.1);
    EXPECT_EQ(w.manager->waveNumber, 3) << "both scheduled waves started";
    EXPECT_EQ(w.Alive(), 10);
}

TEST(WaveManager, AFirstWaveOfNoneStartsAndNeverEnds) {
    Waves w(0);
    w.game.Seconds(5.1);
    EXPECT_EQ(w.manager->waveNumber, 1);
    EXPECT_EQ(w.Alive(), 0);
    w.game.Seconds(30.0);
    EXPECT_EQ(w.manager->waveNumber, 1);
    EXPECT_EQ(w.Cash(), 0);
}

TEST(WaveManager, AWaveWithoutSpawnersSaysSoAndCountsOnlyTheSoldiersItPlaced) {
    Waves w(3);
    for (engine::SceneObject* spawner : w.game.World().FindAllWithTag("EnemySpawner"))
        w.game.World().Destroy(spawner);
    w.game.Seconds(5.1);
    EXPECT_EQ(w.manager->waveNumber, 1);
    EXPECT_EQ(w.Alive(), 0);
    EXPECT_EQ(w.manager->enemies, 0);
    EXPECT_TRUE(w.game.T().Captured().Contains("placed 0 of its 3 soldiers"));
}
