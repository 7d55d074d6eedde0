#pragma once
// Biquad: a two-pole, two-zero filter (the audio cookbook's low-pass, high-pass, band-pass
// and peak shapes) for clip recipes. Changing the shape keeps the filter's state, so a
// cutoff can sweep while a sound plays. Frequencies in Hz.
namespace engine {

class Biquad {
public:
    static Biquad LowPass(float rate, float hz, float q = 0.7071f);
    static Biquad HighPass(float rate, float hz, float q = 0.7071f);
    // Unity gain at the centre frequency.
    static Biquad BandPass(float rate, float hz, float q);

    void SetLowPass(float rate, float hz, float q = 0.7071f);
    void SetHighPass(float rate, float hz, float q = 0.7071f);
    void SetBandPass(float rate, float hz, float q);

    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0.0f; }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);

    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace engine
