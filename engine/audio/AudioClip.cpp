/*
 * Makes sound clips, either at once from samples that pass the checks or later from a recipe, and
 * writes them out as WAV. Both kinds end in the same state: fields filled and ready_ set. Prepare
 * is the one place that fills a deferred clip; readers reach it through Made, and ready_ tells
 * other threads that the fields may be read without a lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, int channels, int sampleRate,
                               std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Log::Warn("audio clip '{}': {} channels; only mono and stereo play", name, channels);
        return nullptr;
    }
    if (sampleRate <= 0) {
        Log::Warn("audio clip '{}': sample rate {} is not positive", name, sampleRate);
        return nullptr;
    }
    // Channels is known to be 1 or 2 by now, so the remainder is defined. Five samples in stereo
    // are refused, while an empty list passes and gives a clip of no frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Warn("audio clip '{}': {} samples do not make whole {}-channel frames", name,
                  samples.size(), channels);
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

AudioClipPtr AudioClip::Deferred(std::string name, Make make) {
    return AudioClipPtr(new AudioClip(std::move(name), std::move(make)));
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      ready_(true) {}

AudioClip::AudioClip(std::string name, Make make)
    : name_(std::move(name)), make_(std::move(make)) {}

void AudioClip::Prepare() const {
    if (IsReady()) return;
    std::call_once(once_, [this] {
        AudioClipPtr made = make_ ? make_() : nullptr;
        make_ = nullptr;  // lets go of what the recipe held
        if (made) {
            // The recipe may hand back a clip that is itself deferred.
            made->Prepare();
            channels_ = made->Channels();
            sampleRate_ = made->SampleRate();
            // The recipe's own clip, held by nobody else, gives its samples up uncopied.
            if (made.use_count() == 1) {
                samples_ = std::move(const_cast<AudioClip&>(*made).samples_);
            } else {
                samples_ = made->Samples();
            }
        } else {
            // channels_ and sampleRate_ keep their defaults, so Frames divides 0 by 1 and Length
            // is 0.
            Log::Warn("audio clip '{}': nothing made it; it plays silence", name_);
        }
        // This comes last, so a thread that sees true through the acquire load in IsReady also
        // sees the fields written above.
        ready_.store(true, std::memory_order_release);
    });
}

namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first, as WAV wants, whatever the machine's own byte order.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool AudioClip::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Log::Warn("audio clip '{}': cannot write {}", name_, path);
        return false;
    }
    Prepare();
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The size counts everything after the first 8 bytes: one second of 44100 Hz stereo is 176400
    // data bytes, which gives 176436.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channels_));
    Put32(out, static_cast<std::uint32_t>(sampleRate_));
    Put32(out, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));
    Put16(out, static_cast<std::uint16_t>(channels_ * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples_) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // A sample of -1 becomes -32767, written as the two's complement bits 0x8001.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(c * 32767.0f))));
    }
    return static_cast<bool>(out);
}

}  // namespace engine
