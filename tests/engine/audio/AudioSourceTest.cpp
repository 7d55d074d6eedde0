/*
 * Tests audio sources in two ways: by playback state, meaning what plays, where the playhead is
 * and when it ends, and by the loudness of the mixed samples. AudioWorld joins a test world to an
 * audio system, and its helpers place sources and a listener. Sound advances when the world steps,
 * so Measure and SecondsUntilStopped both move time on as they work. The playback tests run once
 * on the loopback output and once on the silent one. The level tests use loopback, whose mix can
 * be read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"
#include "tools/allocations/AllocationCounter.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by the clips and the mixer. A frame of 0.01 s is 220.5 samples, which is not a whole
// number.
constexpr int kRate = 22050;

// A mono 440 Hz tone at full scale.
AudioClipPtr Tone(float seconds, const char* name = "tone") {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i / kRate);
    }
    return AudioClip::Create(name, 1, kRate, std::move(samples));
}

// Root-mean-square levels, as filled in by Measure. Both is a plain sum, meant for comparing one
// measurement with another.
struct Level {
    double left = 0.0, right = 0.0;
    double Both() const { return left + right; }
};

// A headless world with an audio system on the given output, stepped at 100 frames a
// second.
class AudioWorld {
public:
    // maxVoices limits how many sounds play at once, and keptVoices how many voices are held for
    // replays. The defaults are large enough that a test has to lower them to reach a limit.
    explicit AudioWorld(AudioOutput output, std::string deviceName = {}, int maxVoices = 48,
                        int keptVoices = 96) {
        AudioSystem::Options options;
        options.output = output;
        options.deviceName = std::move(deviceName);
        options.sampleRate = kRate;
        options.maxVoices = maxVoices;
        options.keptVoices = keptVoices;
        audio = &t->AddSystem<AudioSystem>(options);
    }

    // playOnAwake is cleared while the object is still being built. Otherwise the source would
    // start by itself, before the test has set its pitch, loop or volume.
    AudioSource& Source(AudioClipPtr clip, glm::vec3 position = glm::vec3(0.0f)) {
        AudioSource* source = nullptr;
        t.Build([&](World& w) {
            auto& o = w.CreateObject("speaker");
            o.transform.SetPosition(position);
            source = &o.AddComponent<AudioSource>();
            source->clip = std::move(clip);
            source->playOnAwake = false;
        });
        return *source;
    }

    // A yaw of 0 faces +Z with +X on the right.
    SceneObject& Listener(glm::vec3 position, float yawDegrees) {
        SceneObject* o = nullptr;
        t.Build([&](World& w) {
            o = &w.CreateObject("camera");
            o->transform.SetPosition(position);
            o->transform.SetEulerAngles({0.0f, yawDegrees, 0.0f});
            o->AddComponent<AudioListener>();
        });
        return *o;
    }

    // Root-mean-square level of each channel over the next `frames` frames.
    Level Measure(int frames) {
        double l = 0.0, r = 0.0;
        std::size_t n = 0;
        for (int f = 0; f < frames; ++f) {
            t.Step();
            const auto& mix = audio->LastMix();
            // The mix is interleaved stereo, left then right. Squares are summed over all the
            // frames together, so a frame with more samples weighs more.
            for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
                l += mix[i] * mix[i];
                r += mix[i + 1] * mix[i + 1];
                ++n;
            }
        }
        // With no samples mixed the level is zero, and the division by n is avoided.
        if (n == 0) return {};
        return {std::sqrt(l / n), std::sqrt(r / n)};
    }

    // Seconds stepped until the source stops (at most 10).
    double SecondsUntilStopped(const AudioSource& source) {
        // Real time is used, so a time scale of zero does not stop the count. If the source never
        // stops, the result is about 10 and the caller's comparison fails.
        const double start = t->clock.RealTime();
        t.StepUntil([&] { return !source.IsPlaying(); }, 10.0);
        return t->clock.RealTime() - start;
    }

    TestWorld t{1.0f / 100.0f};
    AudioSystem* audio = nullptr;
};

// Playback state must not depend on whether OpenAL mixes or the frame clock alone tracks it.
class PlaybackTest : public ::testing::TestWithParam<AudioOutput> {
protected:
    // Built from the test's parameter, so each test has a new world and audio system on the output
    // under test.
    AudioWorld w{GetParam()};
};

// Runs are named after their output in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Outputs, PlaybackTest,
                         ::testing::Values(AudioOutput::Loopback, AudioOutput::Silent),
                         [](const auto& info) { return std::string(ToString(info.param)); });

}  // namespace

TEST_P(PlaybackTest, ClipEndsAfterItsLengthDividedByPitch) {
    EXPECT_EQ(w.audio->Output(), GetParam());
    struct Case {
        float pitch;
        double seconds;
    };
    // Playing takes the length divided by the pitch: a 1 s tone lasts 0.5 s at pitch 2 and 2 s at
    // pitch 0.5. Time() counts in seconds of the clip, so half way through it reads 0.5 in each
    // case.
    for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = w.Source(Tone(1.0f));
        source.pitch = c.pitch;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        w.t.Advance(c.seconds * 0.5);
        EXPECT_NEAR(source.Time(), 0.5, 0.02);  // half the clip
        EXPECT_NEAR(w.SecondsUntilStopped(source), c.seconds * 0.5, 0.02);
        // The playhead returns to the start once the clip has ended.
        EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    }
}

TEST_P(PlaybackTest, LoopingSourceKeepsPlayingUntilLoopIsCleared) {
    AudioSource& source = w.Source(Tone(0.5f));
    source.loop = true;
    source.Play();
    w.t.Advance(1.25);
    EXPECT_TRUE(source.IsPlaying());
    // 1.25 s is two passes of 0.5 s and 0.25 s of the third, which leaves 0.25 s to play after the
    // loop is cleared.
    EXPECT_NEAR(source.Time(), 0.25, 0.02);
    source.loop = false;  // finishes the pass it is in
    EXPECT_NEAR(w.SecondsUntilStopped(source), 0.25, 0.02);
}

TEST_P(PlaybackTest, OneShotPlaysWithoutChangingTheClip) {
    AudioClipPtr music = Tone(1.0f, "music");
    AudioSource& source = w.Source(music);
    source.PlayOneShot(Tone(0.3f, "shot"));
    // The source counts as playing although its own clip was never started.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip, music);
    EXPECT_NEAR(w.SecondsUntilStopped(source), 0.3, 0.02);

    // Over the clip: both play; Stop ends both.
    source.Play();
    source.PlayOneShot(Tone(0.3f, "shot"));
    source.PlayOneShot(Tone(0.3f, "shot"));
    // The clip and each of the two one-shots have a voice of their own.
    EXPECT_EQ(w.audio->ActiveVoices(), 3);
    w.t.Advance(0.5);
    EXPECT_TRUE(source.IsPlaying());
    // By now the one-shots have ended. Time() follows the clip alone.
    EXPECT_NEAR(source.Time(), 0.5, 0.02);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop shows in IsPlaying at once, but the voices are counted after a step.
    w.t.Step();
    EXPECT_EQ(w.audio->ActiveVoices(), 0);
}

TEST_P(PlaybackTest, PauseHoldsThePlayhead) {
    AudioSource& source = w.Source(Tone(1.0f));
    source.Play();
    w.t.Advance(0.3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    w.t.Advance(0.5);
    // Had the playhead run on through the pause, it would be at 0.8 by now. The remaining 0.7 s
    // plays after UnPause.
    EXPECT_NEAR(source.Time(), 0.3, 0.02);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(w.SecondsUntilStopped(source), 0.7, 0.02);
}

TEST_P(PlaybackTest, AudioRunsOnUnscaledTime) {
    // Menus play their sounds over a paused game.
    w.t.SetTimeScale(0.0f);
    AudioSource& source = w.Source(Tone(0.4f));
    source.Play();
    EXPECT_NEAR(w.SecondsUntilStopped(source), 0.4, 0.02);
}

TEST_P(PlaybackTest, DisablingOrDestroyingASourceStopsIt) {
    AudioSource* source = nullptr;
    w.t.Build([&](World& world) {  // plays on awake
        source = &world.CreateObject("radio").AddComponent<AudioSource>();
        source->clip = Tone(1.0f);
    });
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);  // and plays again from the start
    w.t.Advance(0.2);
    EXPECT_NEAR(source->Time(), 0.2, 0.02);
    // The source goes with its object, so from here on just the number of active voices is
    // checked.
    w.t->Destroy(&source->Object());
    w.t.Step(2);
    EXPECT_EQ(w.audio->ActiveVoices(), 0);
}

TEST_P(PlaybackTest, PlayClipAtPointPlaysOnceAtThePointWithoutAnObject) {
    const std::size_t objects = w.t->ObjectCount();
    AudioSource::PlayClipAtPoint(w.t.GetWorld(), Tone(0.5f), {3.0f, 0.0f, 4.0f}, 0.8f);
    EXPECT_EQ(w.audio->ActiveVoices(), 1);
    // The sound plays without a helper object being added to the world.
    EXPECT_EQ(w.t->ObjectCount(), objects);
    // The clip lasts 0.5 s, so looking at 0.45 s and at 0.55 s brackets its end.
    w.t.Advance(0.45);
    EXPECT_EQ(w.audio->ActiveVoices(), 1);
    w.t.Advance(0.1);
    EXPECT_EQ(w.audio->ActiveVoices(), 0);
}

TEST_P(PlaybackTest, BeyondTheVoiceLimitTheOldestOneShotIsCut) {
    // A world of its own, as the limit is set when the audio system is made. With two voices, the
    // looping clip and "first" already fill it.
    AudioWorld small(GetParam(), {}, 2);
    AudioSource& source = small.Source(Tone(1.0f));
    source.loop = true;
    source.Play();
    source.PlayOneShot(Tone(1.0f, "first"));
    source.PlayOneShot(Tone(0.2f, "second"));  // cuts "first", keeps the looping clip
    EXPECT_EQ(small.audio->ActiveVoices(), 2);
    EXPECT_TRUE(small.t.Captured().Contains("the oldest are cut"));
    small.t.Advance(0.5);
    // "second" ended after 0.2 s. Had "first" survived, its 1 s tone would still be playing and
    // the count would be two.
    EXPECT_EQ(small.audio->ActiveVoices(), 1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST(AudioOutputTest, FallsBackToLoopbackWithoutASoundDevice) {
    // A device name that matches nothing makes opening the device fail, even on a machine that has
    // one.
    AudioWorld w(AudioOutput::Device, "Dunmorrow test: no such device");
    EXPECT_EQ(w.audio->Output(), AudioOutput::Loopback);
    EXPECT_TRUE(w.t.Captured().Contains("mixing on the loopback output"));
    AudioSource& source = w.Source(Tone(0.5f));
    source.Play();
    EXPECT_NEAR(w.SecondsUntilStopped(source), 0.5, 0.02);
}

TEST(AudioOutputTest, LoopbackMixesTheFrameClockWithoutDrift) {
    AudioWorld w(AudioOutput::Loopback);
    w.t.Step(10);
    // Ten frames of 220.5 samples make 2205 only if the half sample is carried over. Rounding each
    // frame would give 2200 or 2210.
    EXPECT_EQ(w.audio->MixedFrames(), 2205);  // 0.1 s at 22050 Hz
    w.t.SetTimeScale(0.0f);
    w.t.Step(1000);
    // A thousand more frames are 10 s, or 220500 samples, exact and unaffected by the time scale
    // of zero.
    EXPECT_EQ(w.audio->MixedFrames(), 22050 * 10 + 2205);
}

TEST(AudioMixTest, VolumeMuteGlobalVolumeAndGlobalMuteScaleTheMixedLevel) {
    AudioWorld w(AudioOutput::Loopback);
    AudioSource& source = w.Source(Tone(5.0f));
    source.loop = true;
    source.Play();
    w.t.Step();
    // Later levels are divided by this one, so the checks don't depend on how loud the mixer makes
    // a full-scale tone.
    const double full = w.Measure(10).Both();
    EXPECT_GT(full, 0.3);
    source.volume = 0.25f;
    w.t.Step();  // past the frame in which the change was heard
    EXPECT_NEAR(w.Measure(10).Both() / full, 0.25, 0.01);
    w.audio->SetGlobalVolume(0.5f);
    w.t.Step();
    // The source's volume and the global volume multiply: 0.25 * 0.5 = 0.125.
    EXPECT_NEAR(w.Measure(10).Both() / full, 0.125, 0.01);
    w.audio->SetMuted(true);  // the app in the background
    w.t.Step();
    EXPECT_LT(w.Measure(10).Both(), 1e-4);
    w.audio->SetMuted(false);
    w.t.Step();
    EXPECT_NEAR(w.Measure(10).Both() / full, 0.125, 0.01) << "the volume is kept";
    // The source's own mute, with the global one off again.
    source.mute = true;
    w.t.Step();
    EXPECT_LT(w.Measure(10).Both(), 1e-4);
}

TEST(AudioMixTest, SpatialSourcesAreHeardFromTheListenersSide) {
    // Yaw 90 faces +X, so world +Z is on the listener's left: a listener orientation
    // ignored or applied the wrong way round puts the sound on the wrong side.
    struct Case {
        float yaw;
        glm::vec3 source;
        bool rightLouder;
    };
    for (Case c : {Case{0, {5, 0, 0}, true}, Case{0, {-5, 0, 0}, false}, Case{90, {0, 0, 5}, false},
                   Case{90, {0, 0, -5}, true}, Case{180, {5, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "yaw " << c.yaw << " x " << c.source.x << " z " << c.source.z);
        AudioWorld w(AudioOutput::Loopback);
        w.Listener({0, 0, 0}, c.yaw);
        // Placed 5 m away, with spatialBlend at 1 so that the whole sound is positioned.
        AudioSource& source = w.Source(Tone(1.0f), c.source);
        source.spatialBlend = 1.0f;
        source.Play();
        w.t.Step();
        const Level level = w.Measure(10);
        if (c.rightLouder) {
            // Asks for twice the level, so a sound left in the centre fails whichever side is
            // expected.
            EXPECT_GT(level.right, 2.0 * level.left);
        } else {
            EXPECT_GT(level.left, 2.0 * level.right);
        }
    }
}

TEST(AudioMixTest, APointOneShotIsHeardFromItsPointAndFadesWithDistance) {
    AudioWorld w(AudioOutput::Loopback);
    w.Listener({0, 0, 0}, 0);
    AudioClipPtr tone = Tone(1.0f);
    AudioSource::PlayClipAtPoint(w.t.GetWorld(), tone, {2, 0, 0}, 1.0f);  // on the right
    w.t.Step();
    const Level near = w.Measure(5);
    EXPECT_GT(near.right, 2.0 * near.left);
    // Lets the first one-shot run out. Its tone lasts 1 s and would otherwise add to the second
    // measurement.
    w.t.Advance(1.0);
    AudioSource::PlayClipAtPoint(w.t.GetWorld(), tone, {8, 0, 0}, 1.0f);
    w.t.Step();
    // Logarithmic roll-off from 1 m: four times as far, a quarter of the level.
    EXPECT_NEAR(w.Measure(5).Both() / near.Both(), 0.25, 0.03);
}

TEST(AudioMixTest, DistanceFadesOnlyTheSpatialPart) {
    struct Case {
        float blend;
        AudioRolloff rolloff;
        float distance;
        double expected;  // of the level at the listener
    };
    // Linear roll-off falls from full at 1 m to nothing at maxDistance, so at 5.5 m it gives (10 -
    // 5.5) / (10 - 1) = 0.5. Logarithmic gives 1 / 4 at 4 m. A blend of 0 ignores distance, and a
    // blend of 0.5 at 20 m keeps just the half that is not spatial.
    for (Case c :
         {Case{1, AudioRolloff::Linear, 20, 0.0}, Case{1, AudioRolloff::Linear, 5.5, 0.5},
          Case{1, AudioRolloff::Logarithmic, 4, 0.25}, Case{0, AudioRolloff::Linear, 20, 1.0},
          Case{0.5f, AudioRolloff::Linear, 20, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << " distance " << c.distance);
        AudioWorld w(AudioOutput::Loopback);
        w.Listener({0, 0, 0}, 0);
        // Straight ahead at 1 m, where the reference is measured. The source then moves along the
        // same line, so its distance changes but not its side.
        AudioSource& source = w.Source(Tone(1.0f), {0, 0, 1});
        source.spatialBlend = c.blend;
        source.rolloffMode = c.rolloff;
        source.maxDistance = 10.0f;
        source.Play();
        w.t.Step();
        const double reference = w.Measure(5).Both();
        source.Object().transform.SetPosition({0, 0, c.distance});
        w.t.Step();
        EXPECT_NEAR(w.Measure(5).Both() / reference, c.expected, 0.03);
    }
}

TEST(AudioMixTest, DopplerRaisesAnApproachingSourceAndLowersARecedingOne) {
    // Moves its object a little each frame. The test gives the source no velocity, so the pitch
    // change has to come from this movement.
    struct Mover : Component {
        glm::vec3 velocity{0.0f};
        void Update() override { GetTransform().Translate(velocity * Time().DeltaTime(), true); }
    };
    struct Case {
        float speed;  // toward the listener, m/s
        float level;
        double pitch;
    };
    // 343.3 m/s is the speed of sound: a tenth of it toward the listener raises the pitch by
    // 1 / (1 - 0.1).
    for (Case c : {Case{34.33f, 1, 1 / 0.9}, Case{-34.33f, 1, 1 / 1.1}, Case{34.33f, 0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " level " << c.level);
        AudioWorld w(AudioOutput::Loopback);
        w.Listener({0, 0, 0}, 0);
        // Far enough off that the approaching source, covering about 17 m in the half second,
        // never passes the listener.
        AudioSource& source = w.Source(Tone(2.0f), {0, 0, 50});
        source.spatialBlend = 1.0f;
        source.dopplerLevel = c.level;
        source.Object().AddComponent<Mover>().velocity = {0, 0, -c.speed};
        source.Play();
        w.t.Step(50);
        // The playhead shows the pitch. After 0.5 s it is near 0.556 when approaching, 0.455 when
        // receding and 0.5 with the Doppler level at 0, well apart compared with the tolerance.
        EXPECT_NEAR(source.Time(), 0.5 * c.pitch, 0.012);
    }
}

// A freed voice keeps its last clip on its source for a replay; the next clip played on it
// must still be the one heard, and a replay of the kept one starts from its beginning.
TEST(AudioMixTest, AVoiceReusedForAnotherClipPlaysThatClip) {
    // One voice playing and one kept, so each play has to use the same voice again.
    AudioWorld w(AudioOutput::Loopback, {}, 1, 1);
    AudioClipPtr tone = Tone(0.2f);
    AudioClipPtr silence =
        AudioClip::Create("silence", 1, kRate, std::vector<float>(kRate / 2, 0.0f));
    AudioSource& source = w.Source(tone);
    // Goes from sound to silence and back, and replays the tone once straight after itself.
    const struct {
        AudioClipPtr clip;
        bool heard;
    } plays[] = {{tone, true}, {silence, false}, {tone, true}, {tone, true}, {silence, false}};
    for (const auto& play : plays) {
        source.clip = play.clip;
        source.Play();
        // Measures 0.1 s from the start of the play, within the 0.2 s tone.
        const double level = w.Measure(10).Both();
        if (play.heard) {
            EXPECT_GT(level, 0.3) << play.clip->Name();
        } else {
            EXPECT_LT(level, 1e-4) << play.clip->Name();
        }
        // Called for the wait alone: the voice has to be free before the next play.
        w.SecondsUntilStopped(source);
    }
}

// Clips taking turns on fewer voices at once than there are kept: each keeps a voice of its
// own, so the mixer is never handed another buffer, and setting one allocates in OpenAL.
TEST(AudioMixTest, ClipsTakingTurnsReplayWithoutAllocating) {
    // Where C allocations can't be counted, a count of zero would prove nothing, so the test is
    // skipped.
    if (!dm_tools::AllocationCounter::CountsCAllocations())
        GTEST_SKIP() << "the mixer's allocations are not counted here";
    // Two voices at once and four kept, which leaves room for all three clips to hold one.
    AudioWorld w(AudioOutput::Loopback, {}, 2, 4);
    std::vector<AudioClipPtr> clips = {Tone(0.05f, "a"), Tone(0.05f, "b"), Tone(0.05f, "c")};
    AudioSource& source = w.Source(clips[0]);
    auto round = [&] {
        for (const AudioClipPtr& clip : clips) {
            source.PlayOneShot(clip);
            // A clip lasts five frames and a new one starts every three. Starts at 0, 3 and 6 end
            // at 5, 8 and 11, so no more than two overlap.
            w.t.Step(3);  // two play at once at most
        }
        w.t.Step(10);  // all ended, their voices free
    };
    round();  // each clip's buffer made, once
    dm_tools::AllocationCounter::Start();
    // The world's steps fall inside the counted stretch as well, so an allocation anywhere in a
    // frame fails the test.
    for (int i = 0; i < 5; ++i) round();
    dm_tools::AllocationCounter::Stop();
    EXPECT_EQ(dm_tools::AllocationCounter::Count(), 0);
}

TEST(AudioMixTest, SourceWithoutAnAudioSystemWarnsAndStaysSilent) {
    // A test world without an audio system. The source tries to play on awake, so the warning
    // comes without a call to Play.
    TestWorld t;
    AudioSource* source = nullptr;
    t.Build([&](World& w) {
        source = &w.CreateObject("lonely").AddComponent<AudioSource>();
        source->clip = Tone(0.5f);
    });
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(t.Captured().Contains("no AudioSystem"));
}
