#pragma once
// AudioDevice: the OpenAL device and context behind the AudioSystem. It opens the
// preferred output and falls back by itself (device, then loopback, then silent), so the
// game starts without a sound card. Owned by the AudioSystem; main thread only.
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioDevice {
public:
    // deviceName empty: the system's default device. loopbackRate: samples per second
    // mixed on the loopback output.
    AudioDevice(AudioOutput preferred, const std::string& deviceName, int loopbackRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioOutput Output() const { return output_; }
    // The output's mixing rate (Hz); the loopback rate when silent.
    int SampleRate() const { return sampleRate_; }
    // A current OpenAL context exists (Device or Loopback).
    bool HasContext() const { return context_ != nullptr; }
    // AL_EXT_SOURCE_RADIUS: partly spatial sources are spread with a radius.
    bool HasSourceRadius() const { return sourceRadius_; }

    // Makes this context current (several worlds may each own one; OpenAL has one current
    // context per process). Call before OpenAL calls.
    void Bind() const;
    // Loopback only: mixes `frames` stereo frames (interleaved floats) into `out`.
    void Render(float* out, int frames);
    // Releases the context and the device; idempotent.
    void Close();

private:
    bool OpenDevice(const std::string& deviceName);
    bool OpenLoopback(int rate);
    bool MakeContext(const int* attributes);

    // ALCdevice* and ALCcontext*, opaque here so that only AudioDevice.cpp sees OpenAL's
    // headers (their struct names differ between OpenAL versions).
    void* device_ = nullptr;
    void* context_ = nullptr;
    AudioOutput output_ = AudioOutput::Silent;
    int sampleRate_ = 44100;
    bool sourceRadius_ = false;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace engine
