#pragma once
// AudioClip: a sound as PCM samples: mono or stereo, interleaved floats in -1..1, at a
// sample rate. Immutable once made and shared (AudioClipPtr) between the sources that play
// it; the AudioSystem uploads it to the mixer the first time it is played.
#include <cstddef>
#include <memory>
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

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Samples per channel.
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    // Interleaved (left, right, left, ...) for stereo.
    const std::vector<float>& Samples() const { return samples_; }

    // Writes a 16-bit WAV file, for listening to generated clips; false if it cannot.
    bool WriteWav(const std::string& path) const;

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)),
          channels_(channels),
          sampleRate_(sampleRate),
          samples_(std::move(samples)) {}

    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace engine
