#pragma once
// AudioOutput: where the mixed sound goes.
//   Device    the system's sound device; OpenAL mixes on its own clock, in real time.
//   Loopback  OpenAL Soft's loopback device: nothing is heard, and the AudioSystem mixes
//             each frame's worth of samples itself, so playback advances with the frame
//             clock (the headless virtual clock in tests) and the samples can be read.
//   Silent    no OpenAL at all; playback is tracked by the frame clock alone.
namespace engine {

enum class AudioOutput { Device, Loopback, Silent };

const char* ToString(AudioOutput output);

}  // namespace engine
