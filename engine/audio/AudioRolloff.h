#pragma once
// AudioRolloff: how a spatial source fades with distance d between its minimum and
// maximum distance. Logarithmic: minDistance / d (an inverse-distance curve, the natural
// fall of sound), held at its value beyond the maximum. Linear: from full at the minimum
// to silent at the maximum.
namespace engine {

enum class AudioRolloff { Logarithmic, Linear };

// The distance gain, 0..1.
float RolloffGain(AudioRolloff mode, float distance, float minDistance, float maxDistance);

}  // namespace engine
