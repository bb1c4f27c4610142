// Synth: sample-by-sample synthesis in double precision, stored as float.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Xorshift generator. Its state must not be zero, because zero maps to itself and would give a
// constant. Seed 0 is therefore replaced by 1 and repeats the sequence of seed 1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The low 24 bits divided by 2^23 give 0 up to just under 2, shifted to -1 up to just
        // under 1.
        return (s_ & 0xffffff) / double(0x800000) - 1.0;
    }

private:
    std::uint32_t s_;
};

// Direct-form biquad (RBJ cookbook).
struct Biquad {
    // The last four fields carry the previous two inputs and outputs, so one filter serves one
    // continuous signal; a new one starts from silence.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad make(int type, double hz, double q) {
        Biquad f;
        double w = kTwoPi * hz / Synth::kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        if (type == 0) {  // low-pass
            f.b0 = (1 - cw) / 2 / a0;
            f.b1 = (1 - cw) / a0;
            f.b2 = f.b0;
        } else if (type == 1) {  // high-pass
            f.b0 = (1 + cw) / 2 / a0;
            f.b1 = -(1 + cw) / a0;
            f.b2 = f.b0;
        } else {  // band-pass, 0 dB peak
            f.b0 = alpha / a0;
            f.b1 = 0;
            f.b2 = -alpha / a0;
        }
        f.a1 = -2 * cw / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

Synth::Synth(double seconds) : s_(std::size_t(seconds * kRate), 0.0f) {}

double Synth::midi(double n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

void Synth::tone(double t0, double dur, const std::function<double(double)>& freq,
                 const std::vector<std::pair<double, double>>& partials, double gain, double attack,
                 double decay, double release, double vibrato) {
    const long start = long(t0 * kRate);
    const long n = long(dur * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        long at = start + i;
        if (at < 0) continue;
        if (at >= long(s_.size())) break;
        double t = double(i) / kRate;
        double f = freq(t) * (1 + vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3));
        // Phase is summed in cycles, not computed as f * t, so a changing frequency bends the wave
        // without a jump. The partials multiply this one phase and stay locked together.
        phase += f / kRate;
        double env = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        if (decay > 0) env *= std::exp(-t / decay);
        // The release brings the envelope down linearly to zero at the end of `dur`; a held tone
        // (decay 0) without it would break off with a click.
        double left = dur - t;
        if (release > 0 && left < release) env *= left / release;
        double v = 0;
        for (const auto& [mult, amp] : partials) v += amp * std::sin(kTwoPi * phase * mult);
        s_[at] += float(gain * env * v);
    }
}

void Synth::noise(double t0, double dur, double lowHz, double highHz,
                  const std::function<double(double)>& env, std::uint32_t seed) {
    Noise rng(seed);
    // An open end still passes through a filter, set to 10 Hz here and to 18000 Hz below.
    Biquad hp = Biquad::make(1, lowHz > 0 ? lowHz : 10, 0.707);
    Biquad lp = Biquad::make(0, highHz > 0 ? highHz : 18000, 0.707);
    const long start = long(t0 * kRate), n = long(dur * kRate);
    for (long i = 0; i < n; ++i) {
        long at = start + i;
        if (at < 0 || at >= long(s_.size())) continue;
        double v = lp.run(hp.run(rng.next()));
        s_[at] += float(v * env(double(i) / kRate));
    }
}

void Synth::rumble(double t0, double dur, double cutHz, const std::function<double(double)>& env,
                   std::uint32_t seed) {
    Noise rng(seed);
    Biquad lp = Biquad::make(0, cutHz, 0.9);
    Biquad hp = Biquad::make(1, 25, 0.707);
    double brown = 0;
    const long start = long(t0 * kRate), n = long(dur * kRate);
    for (long i = 0; i < n; ++i) {
        long at = start + i;
        if (at < 0 || at >= long(s_.size())) continue;
        // A leaky sum: the 0.995 bleeds off old values, so the result is bounded by 0.06 / 0.005 =
        // 12 instead of drifting away. The high-pass at 25 Hz then takes out the slow wander that
        // is left.
        brown = 0.995 * brown + 0.06 * rng.next();
        double v = hp.run(lp.run(brown)) * 3.0;
        s_[at] += float(v * env(double(i) / kRate));
    }
}

void Synth::resonate(double t0, double dur, double hz, double q, double mix) {
    Biquad bp = Biquad::make(2, hz, q);
    const long start = std::max(0L, long(t0 * kRate));
    const long end = std::min(long(s_.size()), long((t0 + dur) * kRate));
    // The band-passed part is tripled: with mix 0.6 the centre frequency is raised 0.4 + 1.8 = 2.2
    // times, while distant ones drop towards 0.4.
    for (long i = start; i < end; ++i) s_[i] = float((1 - mix) * s_[i] + mix * bp.run(s_[i]) * 3);
}

void Synth::fade(double in, double out) {
    const long n = long(s_.size());
    const long a = long(in * kRate), b = long(out * kRate);
    // A zero fade time skips the loop and with it the division by `a`; `n` caps a fade longer than
    // the buffer. The outermost sample gets gain 0, the middle of the fade 0.5.
    for (long i = 0; i < std::min(a, n); ++i)
        s_[i] *= float(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * i / a));
    for (long i = 0; i < std::min(b, n); ++i) {
        double g = 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / b);
        s_[n - 1 - i] *= float(g);
    }
}

void Synth::normalize(double peak) {
    float m = 0;
    for (float v : s_) m = std::max(m, std::abs(v));
    // Covers silence and an empty buffer, where the scale would divide by zero.
    if (m <= 0) return;
    const float k = float(peak / m);
    for (float& v : s_) v *= k;
}

}  // namespace assetgen
