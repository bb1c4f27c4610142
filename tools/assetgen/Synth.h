// Sound building blocks for the synthesised effects and music: a mono sample
// buffer, tones with envelopes, noise, and simple filters. Deterministic: noise
// comes from a seeded generator, so each run gives the same samples.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(double seconds);

    std::vector<float>& samples() { return s_; }
    double seconds() const { return double(s_.size()) / kRate; }

    /// Adds a tone starting at `t0` for `dur` seconds: frequency `freq(t)` (t from 0),
    /// partials as {multiple, amplitude} pairs, a linear attack and an exponential decay
    /// (`decay` is the time to fall to 1/e; 0 = hold), released over `release` at the end.
    void tone(double t0, double dur, const std::function<double(double)>& freq,
              const std::vector<std::pair<double, double>>& partials, double gain, double attack,
              double decay, double release = 0.01, double vibrato = 0);
    /// Adds filtered noise: `lowHz`/`highHz` bound a band (0 = open), with gain envelope `env(t)`.
    void noise(double t0, double dur, double lowHz, double highHz,
               const std::function<double(double)>& env, std::uint32_t seed);
    /// Adds deep rumbling noise (integrated white noise) under `cutHz`, shaped by `env(t)`.
    void rumble(double t0, double dur, double cutHz, const std::function<double(double)>& env,
                std::uint32_t seed);
    /// Runs the samples in [t0, t0 + dur) through a two-pole resonant band-pass.
    void resonate(double t0, double dur, double hz, double q, double mix);
    /// Fades the first `in` and the last `out` seconds to silence.
    void fade(double in, double out);
    /// Scales so the loudest sample is `peak`.
    void normalize(double peak);

    /// Frequency of MIDI note `n` (69 = A4 = 440 Hz).
    static double midi(double n);

private:
    std::vector<float> s_;
};

}  // namespace assetgen
