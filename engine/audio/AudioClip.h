#pragma once
// AudioClip: a sound as PCM samples: mono or stereo, interleaved floats in -1..1, at a
// sample rate. Immutable once made and shared (AudioClipPtr) between the sources that play
// it; the AudioSystem uploads it to the mixer the first time it is played.
//
// A deferred clip is handed out before its samples exist: they are made the first time
// anything reads the clip (Channels, Frames, Samples...), on that thread, or beforehand by
// whoever calls Prepare (a ClipLibrary's worker). A reader that comes while another thread
// is making them waits for that one; the samples are made once.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // nullptr (and a warning naming the clip) unless channels is 1 or 2, the rate is
    // positive and the samples hold whole frames.
    static AudioClipPtr Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples);
    // A clip named `name` whose samples `make` gives when first needed; `make` may run on
    // any thread. When it gives nothing the clip is silent (no frames) and says so once.
    using Make = std::function<AudioClipPtr()>;
    static AudioClipPtr Deferred(std::string name, Make make);

    const std::string& Name() const { return name_; }
    int Channels() const { return Made().channels_; }
    int SampleRate() const { return Made().sampleRate_; }
    // Samples per channel.
    std::size_t Frames() const {
        const AudioClip& made = Made();
        return made.samples_.size() / static_cast<std::size_t>(made.channels_);
    }
    // Seconds at pitch 1.
    float Length() const {
        const std::size_t frames = Frames();
        return static_cast<float>(frames) / static_cast<float>(sampleRate_);
    }
    // Interleaved (left, right, left, ...) for stereo.
    const std::vector<float>& Samples() const { return Made().samples_; }

    // Whether the samples are made; a deferred clip is not until something reads or
    // prepares it.
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // Makes the samples now unless they are made (or waits for the thread making them).
    void Prepare() const;

    // Writes a 16-bit WAV file, for listening to generated clips; false if it cannot.
    bool WriteWav(const std::string& path) const;

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, Make make);

    const AudioClip& Made() const {
        if (!IsReady()) Prepare();
        return *this;
    }

    std::string name_;
    // Written once, before ready_ is set; read only after.
    mutable int channels_ = 1;
    mutable int sampleRate_ = 44100;
    mutable std::vector<float> samples_;
    mutable Make make_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
