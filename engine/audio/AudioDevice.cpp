/*
 * Opens an OpenAL output, keeps its context and closes both again. The constructor tries the
 * preferred output and then falls back; each attempt goes through MakeContext, which closes
 * whatever was opened if it fails, so the next attempt starts from nothing. output_ is set to
 * Device or Loopback only once that attempt has fully worked, and Render goes by it.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

}  // namespace

const char* ToString(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device:
            return "device";
        case AudioOutput::Loopback:
            return "loopback";
        case AudioOutput::Silent:
            return "silent";
    }
    return "?";
}

AudioDevice::AudioDevice(AudioOutput preferred, const std::string& deviceName, int loopbackRate) {
    // Set before any attempt, so SampleRate has a value even when they all fail; a request for
    // 4000 becomes 8000. A real device replaces it with its own rate.
    sampleRate_ = std::clamp(loopbackRate, 8000, 192000);
    if (preferred == AudioOutput::Device && OpenDevice(deviceName)) return;
    // Reached both when loopback was asked for and when the device failed.
    if (preferred != AudioOutput::Silent && OpenLoopback(sampleRate_)) {
        if (preferred == AudioOutput::Device) {
            Log::Warn("audio: no sound device{}; mixing on the loopback output",
                      deviceName.empty() ? "" : " '" + deviceName + "'");
        }
        return;
    }
    if (preferred != AudioOutput::Silent) Log::Warn("audio: OpenAL unavailable; running silent");
    output_ = AudioOutput::Silent;
}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::OpenDevice(const std::string& deviceName) {
    device_ = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device_) return false;
    if (!MakeContext(nullptr)) return false;
    ALCint rate = 0;
    alcGetIntegerv(Dev(device_), ALC_FREQUENCY, 1, &rate);
    if (rate > 0) sampleRate_ = rate;
    output_ = AudioOutput::Device;
    Log::Info("audio: playing on '{}' at {} Hz", alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER),
              sampleRate_);
    return true;
}

bool AudioDevice::OpenLoopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Kept as an untyped pointer for Render; these calls belong to an extension and have to be
    // looked up by name.
    renderSamples_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !renderSamples_) return false;
    device_ = openLoopback(nullptr);
    if (!device_) return false;
    // Asked before a context is made with the same rate and format; only the device is open yet,
    // and Close releases it.
    if (!isSupported(Dev(device_), rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Close();
        return false;
    }
    // Plain stereo panning (no HRTF, no limiter) so rendered levels are predictable.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!MakeContext(attributes)) return false;
    output_ = AudioOutput::Loopback;
    sampleRate_ = rate;
    return true;
}

// Needs device_ to be open. Null attributes leave the format to OpenAL. On success the context is
// current, which the al calls below require.
bool AudioDevice::MakeContext(const int* attributes) {
    context_ = alcCreateContext(Dev(device_), attributes);
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        Log::Warn("audio: cannot create an OpenAL context");
        Close();
        return false;
    }
    // Distance gain, Doppler and listener orientation are worked out by the AudioSystem
    // (the engine's conventions differ from OpenAL's); OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    sourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    return true;
}

void AudioDevice::Bind() const {
    // Does nothing when silent or when the context is already current.
    if (context_ && alcGetCurrentContext() != Ctx(context_)) alcMakeContextCurrent(Ctx(context_));
}

void AudioDevice::Render(float* out, int frames) {
    // The buffer is left untouched unless the loopback output is open; it must have room for
    // frames * 2 floats.
    if (output_ != AudioOutput::Loopback || frames <= 0) return;
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), out, frames);
}

void AudioDevice::Close() {
    if (context_) {
        // A context should not be current when it is destroyed, and a device cannot close while it
        // still has contexts, so the order is release, destroy, close.
        if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(Dev(device_));
        device_ = nullptr;
    }
    if (output_ != AudioOutput::Silent) output_ = AudioOutput::Silent;
}

}  // namespace engine
