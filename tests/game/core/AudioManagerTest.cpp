/*
 * Checks how the audio manager finds sounds by name and which of several volume settings holds.
 * SetMasterVolume writes to all the sources, SetBgMusicVolume to the one sound it names, and the
 * music slider's component writes its sound's volume again on each frame, so the last one to write
 * wins. One test builds a small world with its own manager; the others use the menu scene's
 * manager through the static Instance, which needs a running GameSession.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"
#include "game/core/BgMusicValueChange.h"
#include "tests/game/support/GameSession.h"

using game::AudioManager;
using game_test::GameSession;

namespace {

// Returns -1 when the sound or its source is missing. No test sets such a volume, so the
// comparison fails cleanly instead of reading through a null pointer.
float VolumeOf(const char* name) {
    const game::Sound* sound = AudioManager::Instance->Find(name);
    return sound && sound->source ? sound->source->volume : -1.0f;
}

}  // namespace

TEST(AudioManager, TheMenuSceneHoldsEveryNamedSoundAndStartsTheMusic) {
    GameSession game;
    ASSERT_TRUE(AudioManager::Instance);
    for (const char* name : {"buttonclick", "back", "extrabutton", "healthup", "mainmenu",
                             "wavestarted", "waveended"}) {
        const game::Sound* sound = AudioManager::Instance->Find(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_TRUE(sound->clip) << name;
        EXPECT_TRUE(sound->source) << name;
    }
    EXPECT_TRUE(AudioManager::Instance->Find("mainmenu")->source->loop);
    EXPECT_TRUE(AudioManager::Instance->Find("mainmenu")->source->IsPlaying());
}

TEST(AudioManager, LoadingTheMenuSceneAgainKeepsTheFirstManagerAndItsSources) {
    GameSession game;
    AudioManager* first = AudioManager::Instance.Get();
    // Kept from before the load, so that the last check can tell the very same sources from new
    // ones made in equal number.
    const auto sources = first->Object().GetComponents<engine::AudioSource>();
    game.World().LoadScene("MainMenu");
    game.Frames(2);
    EXPECT_EQ(AudioManager::Instance.Get(), first);
    EXPECT_EQ(game.World().FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(first->Object().GetComponents<engine::AudioSource>(), sources);
}

TEST(AudioManager, MasterVolumeSetsEverySourceAndTheMusicKeepsItsMissionVolume) {
    GameSession game;
    AudioManager::Instance->SetMasterVolume(0.5f);
    EXPECT_TRUE(game.T().Captured().Contains("Volume   0.5"));
    // Must come after the master volume, which writes to the music's source too and would undo
    // this value.
    AudioManager::Instance->SetBgMusicVolume("mainmenu", 0.045f);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.045f);
    EXPECT_FLOAT_EQ(VolumeOf("buttonclick"), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf("waveended"), 0.5f);

    // Sets the music to 1 along with the rest, so the 0.045 found after the mission starts can
    // only come from the mission.
    AudioManager::Instance->SetMasterVolume(1.0f);
    game.PlayMission(1);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.045f) << "a mission turns the music down";
    game.World().LoadScene("MainMenu");
    game.Frames(3);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.045f) << "starting it again leaves its volume";
    EXPECT_TRUE(AudioManager::Instance->Find("mainmenu")->source->IsPlaying());
}

TEST(AudioManager, OfTwoSoundsWithOneNameOnlyTheFirstPlaysAndAnUnknownNameDoesNothing) {
    testing_support::TestWorld t;
    engine::AudioSystem::Options loopback;
    loopback.output = engine::AudioOutput::Loopback;
    t->AddSystem<engine::AudioSystem>(loopback);
    AudioManager* manager = nullptr;
    t.Build([&](engine::World& w) {
        manager = &w.CreateObject("Sounds").AddComponent<AudioManager>();
        for (int i = 0; i < 2; ++i) {
            game::Sound sound;
            sound.name = "shot";
            sound.clip = engine::AudioClip::Create("shot", 1, 8000, std::vector<float>(8000, 0.1f));
            manager->sounds.push_back(sound);
        }
    });
    // The sounds were added with a clip but no source; the manager has given them their sources
    // once this step is done, and the checks below use them.
    t.Step();
    manager->Play("shot");
    EXPECT_TRUE(manager->sounds[0].source->IsPlaying());
    EXPECT_FALSE(manager->sounds[1].source->IsPlaying());
    manager->SetBgMusicVolume("shot", 0.2f);
    EXPECT_FLOAT_EQ(manager->sounds[0].source->volume, 0.2f);
    // The second sound keeps its full volume, so setting a volume by name stops at the first match
    // just as playing does.
    EXPECT_FLOAT_EQ(manager->sounds[1].source->volume, 1.0f);
    manager->Stop("shot");
    EXPECT_FALSE(manager->sounds[0].source->IsPlaying());

    // Asked for twice but logged once, so a name that is missing does not fill the log when it is
    // played again and again.
    manager->Play("nothing");
    manager->Play("nothing");
    EXPECT_EQ(t.Captured().Count("no sound named 'nothing'"), 1);
    t->Shutdown();
}

TEST(AudioManager, AMusicSliderForcesItsSoundsVolumeEveryFrame) {
    GameSession game;
    engine::Slider* slider = nullptr;
    game.T().Build([&](engine::World& w) {
        engine::SceneObject& o = w.CreateObject("MusicSlider");
        slider = &o.AddComponent<engine::Slider>();
        o.AddComponent<game::BgMusicValueChange>().musicName = "mainmenu";
    });
    // Changes the value without telling listeners, so the new volume can reach the source only
    // through the component's work in the next frame.
    slider->SetValueWithoutNotify(0.3f);
    game.Frames(1);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.3f);
    AudioManager::Instance->SetMasterVolume(0.8f);
    // The master volume holds until the next frame, when the slider puts its 0.3 back. Sounds
    // without a slider keep 0.8.
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.8f);
    game.Frames(1);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.3f);
    EXPECT_FLOAT_EQ(VolumeOf("back"), 0.8f);
}

TEST(AudioManager, AMusicSliderWithoutASliderSaysSoAndLeavesTheVolume) {
    GameSession game;
    // Differs from the volumes set elsewhere in these tests, so a write by the component without a
    // slider would show.
    AudioManager::Instance->SetBgMusicVolume("mainmenu", 0.6f);
    game.T().Build([&](engine::World& w) {
        w.CreateObject("MusicLabel").AddComponent<game::BgMusicValueChange>().musicName =
            "mainmenu";
    });
    // Two frames but one log line: the missing slider is reported once, not on each frame.
    game.Frames(2);
    EXPECT_FLOAT_EQ(VolumeOf("mainmenu"), 0.6f);
    EXPECT_EQ(game.T().Captured().Count("MusicLabel: no slider"), 1);
}
