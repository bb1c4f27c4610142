// SoundBank: one function per sound. The music is 12 bars at 120 bpm (24 s); its
// last notes die away before the end and it starts from silence, so the loop
// point carries no click even where a decoder leaves a few ms of silence there.
#include "SoundBank.h"

#include <cmath>
#include <filesystem>

#include "Mp3Writer.h"
#include "Synth.h"

namespace assetgen {
namespace {

using Partials = std::vector<std::pair<double, double>>;

// Pairs of frequency multiple and amplitude for Synth::tone. At 440 Hz this set sounds 440, 880,
// 1320 and 1848 Hz. The amplitudes add up to 1.53, so a tone can peak above its `gain`; the sounds
// rely on normalize afterwards.
const Partials kBell = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.06}};
const Partials kMarimba = {{1, 1.0}, {4, 0.22}, {9.2, 0.04}};
const Partials kBass = {{1, 1.0}, {2, 0.45}, {3, 0.18}};
const Partials kSine = {{1, 1.0}};

auto fixed(double hz) {
    return [hz](double) { return hz; };
}

// Moves by equal ratios, not equal steps in Hz, and then holds `to`. sweep(130, 45, 0.12) passes
// about 76.5 Hz halfway, at 0.06 s, and stays at 45 Hz from 0.12 s on. `from` and `over` are
// divisors and must not be zero.
auto sweep(double from, double to, double over) {
    return [=](double t) { return from * std::pow(to / from, std::min(1.0, t / over)); };
}

std::vector<float> music() {
    const double beat = 0.5, bar = 4 * beat;
    const int bars = 12;
    Synth s(bars * bar);
    // C, G, Am, F.
    const int roots[4] = {48, 43, 45, 41};
    // Row i goes with root i. The inversions keep each voice within 4 semitones of its place in
    // the chord before, also across the wrap from F back to C.
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    struct Note {
        // `eighth` counts from the start of a four-bar phrase (0 to 31) and `len` is in eighths
        // too; one eighth is 0.25 s here.
        int eighth, pitch, len;
    };
    const Note phraseA[] = {{0, 76, 1},  {1, 79, 1},  {2, 84, 2},  {4, 79, 1},  {5, 76, 1},
                            {6, 74, 2},  {8, 74, 1},  {9, 79, 1},  {10, 83, 2}, {12, 79, 2},
                            {14, 74, 2}, {16, 72, 1}, {17, 76, 1}, {18, 81, 2}, {20, 79, 1},
                            {21, 76, 1}, {22, 72, 2}, {24, 72, 1}, {25, 74, 1}, {26, 76, 2},
                            {28, 77, 1}, {29, 76, 1}, {30, 74, 2}};
    const Note phraseB[] = {{0, 72, 2},  {2, 76, 2},  {4, 79, 3},  {8, 79, 1},  {9, 77, 1},
                            {10, 74, 2}, {12, 71, 2}, {14, 74, 2}, {16, 76, 2}, {18, 72, 2},
                            {20, 69, 3}, {24, 72, 2}, {26, 74, 2}, {28, 72, 3}};
    for (int b = 0; b < bars; ++b) {
        const int c = b % 4;
        const double t = b * bar;
        // The last bar drops its second bass root, its third and fourth chords and the clap on
        // beat 4, so the sound thins out before the loop point.
        const bool last = b == bars - 1;
        // Bass: root on 1 and 3, octave push before 3.
        s.tone(t, 0.45, fixed(Synth::midi(roots[c])), kBass, 0.32, 0.006, 0.22, 0.03);
        s.tone(t + 1.5 * beat, 0.2, fixed(Synth::midi(roots[c] + 12)), kBass, 0.18, 0.006, 0.1);
        if (!last)
            s.tone(t + 2 * beat, 0.45, fixed(Synth::midi(roots[c])), kBass, 0.3, 0.006, 0.22, 0.03);
        // Off-beat marimba chords.
        for (int k = 0; k < 4; ++k) {
            if (last && k >= 2) break;
            for (int p : chords[c])
                s.tone(t + k * beat + beat / 2, 0.4, fixed(Synth::midi(p)), kMarimba, 0.07, 0.003,
                       0.12);
        }
        // Drums: kick on 1 and 3, clap on 2 and 4, soft hats on the eighths.
        for (int k = 0; k < 4; ++k) {
            if (last && k >= 3) break;
            double at = t + k * beat;
            // The clap's seed, 1000 + b * 4 + k, differs from hit to hit, so the claps are not
            // copies of one another, yet a rerun gives the same samples.
            if (k % 2 == 0)
                s.tone(at, 0.25, sweep(130, 45, 0.12), kSine, 0.5, 0.002, 0.09, 0.02);
            else
                s.noise(
                    at, 0.16, 900, 5000, [](double x) { return 0.22 * std::exp(-x / 0.05); },
                    1000 + b * 4 + k);
            // The seed numbers the eighths of the piece: b = 1, k = 2, h = 1 gives 5000 + 8 + 4 +
            // 1 = 5013. The off-beat hat (h = 1) is the quieter one.
            for (int h = 0; h < 2; ++h)
                s.noise(
                    at + h * beat / 2, 0.05, 7000, 0,
                    [h](double x) { return (h ? 0.05 : 0.08) * std::exp(-x / 0.012); },
                    5000 + b * 8 + k * 2 + h);
        }
    }
    // Melody: phrase A twice (the second time with a third above), then phrase B.
    for (int loop = 0; loop < 3; ++loop) {
        const double t0 = loop * 4 * bar;
        const Note* notes = loop < 2 ? phraseA : phraseB;
        const int count = loop < 2 ? int(std::size(phraseA)) : int(std::size(phraseB));
        for (int i = 0; i < count; ++i) {
            const Note& n = notes[i];
            // In the second pass, eighth 10 with length 2 starts at 8 + 2.5 = 10.5 s and lasts 0.5
            // s. The tone below adds 0.25 s so that it rings into the next note. The final note
            // starts at 23 s and, with that tail, ends exactly at 24 s.
            double at = t0 + n.eighth * beat / 2, len = n.len * beat / 2;
            s.tone(at, len + 0.25, fixed(Synth::midi(n.pitch)), kBell, 0.2, 0.01, 0.35, 0.08,
                   0.004);
            if (loop == 1)
                s.tone(at, len + 0.2, fixed(Synth::midi(n.pitch + (n.pitch % 12 == 11 ? 3 : 4))),
                       kBell, 0.07, 0.01, 0.3, 0.08);
        }
    }
    // The layers are summed without a limit, so this has to follow the last of them. The fade
    // after it only lowers samples, so 0.78 stays the upper bound.
    s.normalize(0.78);
    s.fade(0.004, 0.35);
    return s.samples();
}

std::vector<float> orange1() {
    // A bouncy "boing" as an orange lands on the scene.
    Synth s(0.45);
    s.tone(
        0, 0.4,
        [](double t) { return 260 + 420 * std::min(1.0, t / 0.08) + 40 * std::sin(t * 90); }, kBell,
        0.6, 0.004, 0.12);
    s.tone(0.02, 0.15, sweep(900, 1500, 0.06), kSine, 0.2, 0.002, 0.04);
    s.normalize(0.8);
    s.fade(0.002, 0.05);
    return s.samples();
}

std::vector<float> cloud() {
    // Thunder: a sharp crack, then a long rolling rumble.
    Synth s(2.8);
    s.noise(
        0.02, 0.35, 1500, 9000, [](double t) { return 0.9 * std::exp(-t / 0.06); }, 11);
    s.rumble(
        0, 2.8, 180,
        [](double t) {
            double swell = std::min(1.0, t / 0.15) * std::exp(-t / 0.9);
            // The product of the sines lies between -1 and 1, so this factor stays between 0.4 and
            // 1: the rumble rolls but does not drop out.
            return swell * (0.7 + 0.3 * std::sin(t * 9) * std::sin(t * 3.3));
        },
        12);
    s.rumble(
        0.5, 1.8, 90, [](double t) { return 0.7 * std::sin(std::min(1.0, t / 1.8) * 3.14159); },
        13);
    s.normalize(0.85);
    s.fade(0.003, 0.4);
    return s.samples();
}

std::vector<float> bullet() {
    // A raindrop plink.
    Synth s(0.22);
    s.tone(0, 0.2, sweep(1500, 520, 0.05), kSine, 0.7, 0.001, 0.05);
    s.noise(
        0, 0.03, 3000, 0, [](double t) { return 0.25 * std::exp(-t / 0.006); }, 21);
    s.normalize(0.7);
    s.fade(0.001, 0.03);
    return s.samples();
}

std::vector<float> bomb() {
    // Explosion: broadband burst, a low thump, a rumble and dying crackles.
    Synth s(1.9);
    s.noise(
        0, 0.5, 60, 8000, [](double t) { return 1.0 * std::exp(-t / 0.09); }, 31);
    s.tone(0, 0.8, sweep(95, 32, 0.4), kBass, 0.9, 0.002, 0.28);
    s.rumble(
        0, 1.9, 260, [](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / 0.55); }, 32);
    for (int i = 0; i < 14; ++i) {
        // The gaps widen by 12 ms a time: 6 ms, 18 ms, up to 150 ms before the last crackle at
        // 1.094 s. The level falls alongside, from 0.35 to about 0.07.
        double at = 0.08 + i * i * 0.006;
        s.noise(
            at, 0.03, 2000, 9000,
            [i](double t) { return 0.35 * std::exp(-i / 8.0) * std::exp(-t / 0.004); }, 40 + i);
    }
    s.normalize(0.9);
    s.fade(0.001, 0.3);
    return s.samples();
}

std::vector<float> glass() {
    // Shatter: a bright crash, then falling tinkles.
    Synth s(1.2);
    s.noise(
        0, 0.4, 2500, 0, [](double t) { return 0.7 * std::exp(-t / 0.07); }, 51);
    const double pitches[] = {3100, 4200, 2650, 5200, 3700, 2900,
                              4700, 3350, 6100, 2500, 4000, 5600};
    for (int i = 0; i < 12; ++i) {
        double at = 0.01 + i * 0.045 + (i % 3) * 0.02;
        // The highest partial is 6100 * 2.7 = 16470 Hz. A pitch above about 8160 Hz would put it
        // over half the 44100 rate and fold it back as a false lower tone.
        s.tone(at, 0.25, fixed(pitches[i]), {{1, 1}, {2.7, 0.4}}, 0.28 * std::exp(-i / 7.0), 0.001,
               0.05);
    }
    s.normalize(0.8);
    s.fade(0.001, 0.15);
    return s.samples();
}

std::vector<float> orangePass() {
    // Victory: a rising arpeggio and a shimmering chord.
    Synth s(1.8);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.tone(i * 0.11, 0.5, fixed(Synth::midi(notes[i])), kBell, 0.35, 0.005, 0.25);
    for (int p : {72, 76, 79, 84, 88})
        s.tone(0.46, 1.3, fixed(Synth::midi(p)), kBell, 0.16, 0.01, 0.55, 0.2, 0.006);
    for (int i = 0; i < 8; ++i)
        s.tone(0.5 + i * 0.09, 0.15, fixed(Synth::midi(96 + (i % 3) * 4)), kSine, 0.06, 0.002,
               0.05);
    s.normalize(0.8);
    s.fade(0.003, 0.3);
    return s.samples();
}

std::vector<float> orangePain() {
    // "Ow!": a squeaky voice falling in pitch, through two formants.
    Synth s(0.42);
    const Partials voice = {{1, 1}, {2, 0.6}, {3, 0.45}, {4, 0.3}, {5, 0.2}, {6, 0.12}};
    s.tone(
        0, 0.4, [](double t) { return 620 - 260 * std::min(1.0, t / 0.3) + 30 * std::sin(t * 60); },
        voice, 0.5, 0.01, 0.0, 0.12);
    // The filters run in place, so the second works on the output of the first. They also change
    // the level, which is why normalize comes after them.
    s.resonate(0, 0.42, 900, 2.5, 0.6);
    s.resonate(0, 0.42, 1700, 3, 0.3);
    s.normalize(0.75);
    s.fade(0.005, 0.08);
    return s.samples();
}

std::vector<float> orangeDie() {
    // A sad "wah wah wah waaah".
    Synth s(1.9);
    const Partials brass = {{1, 1}, {2, 0.7}, {3, 0.5}, {4, 0.3}, {5, 0.18}};
    const double notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        // Starts are 0.34 s apart, so the short notes leave 20 ms of air. The last would run to
        // 1.02 + 0.9 = 1.92 s; it stops at the buffer's end, 1.9 s, under the closing fade.
        double len = i < 3 ? 0.32 : 0.9;
        s.tone(i * 0.34, len, fixed(Synth::midi(notes[i] - 12)), brass, 0.4, 0.03, 0.0, 0.12,
               i == 3 ? 0.02 : 0.004);
    }
    s.resonate(0, 1.9, 700, 1.2, 0.5);
    s.normalize(0.75);
    s.fade(0.005, 0.25);
    return s.samples();
}

std::vector<float> orangeFastDie() {
    // A falling whistle and a soft poof.
    Synth s(0.8);
    s.tone(0, 0.4, sweep(1400, 180, 0.38), {{1, 1}, {2, 0.2}}, 0.5, 0.005, 0.0, 0.06);
    s.noise(
        0.32, 0.45, 200, 2500,
        [](double t) { return 0.5 * std::min(1.0, t / 0.02) * std::exp(-t / 0.12); }, 61);
    s.normalize(0.8);
    s.fade(0.002, 0.1);
    return s.samples();
}

std::vector<float> qiuqian() {
    // A swing's creak: stick-slip clicks whose rate rises and falls, ringing in the wood.
    Synth s(1.0);
    double t = 0.02;
    int i = 0;
    while (t < 0.9) {
        double u = t / 0.9;
        // Runs from 55 clicks a second at the ends to 165 in the middle. The gap is therefore at
        // least 6.06 ms, just longer than a 6 ms click, and as the rate stays positive the loop
        // keeps moving on.
        double rate = 55 + 110 * std::sin(u * 3.14159);
        double amp = std::sin(u * 3.14159);
        s.noise(
            t, 0.006, 300, 6000, [amp](double x) { return amp * std::exp(-x / 0.0015); }, 70 + i++);
        t += 1.0 / rate;
    }
    s.resonate(0, 1.0, 720, 8, 0.7);
    s.resonate(0, 1.0, 1480, 10, 0.3);
    s.normalize(0.75);
    s.fade(0.005, 0.08);
    return s.samples();
}

}  // namespace

// Each name must also be matched in render: one that is missing there yields an empty buffer,
// which writeAll would hand to the MP3 writer.
std::vector<std::string> SoundBank::names() {
    return {"BG",         "Orange1",    "Cloud",     "Bullet",        "Bomb",   "Glass",
            "OrangePass", "OrangePain", "OrangeDie", "OrangeFastDie", "Qiuqian"};
}

std::vector<float> SoundBank::render(const std::string& name) {
    if (name == "BG") return music();
    if (name == "Orange1") return orange1();
    if (name == "Cloud") return cloud();
    if (name == "Bullet") return bullet();
    if (name == "Bomb") return bomb();
    if (name == "Glass") return glass();
    if (name == "OrangePass") return orangePass();
    if (name == "OrangePain") return orangePain();
    if (name == "OrangeDie") return orangeDie();
    if (name == "OrangeFastDie") return orangeFastDie();
    if (name == "Qiuqian") return qiuqian();
    return {};
}

bool SoundBank::writeAll(const std::string& dir) {
    // An existing folder is no error; a failure throws std::filesystem::filesystem_error and so
    // does not show up in the return value.
    std::filesystem::create_directories(dir);
    // `&=` does not short-circuit: after a failed write the remaining sounds are still rendered
    // and attempted.
    bool ok = true;
    for (const std::string& n : names())
        ok &= Mp3Writer::write(render(n), dir + "/" + n + ".mp3", n == "BG" ? 128 : 96);
    return ok;
}

}  // namespace assetgen
