// Random play for the soak; see SoakPlan.h.
#include "SoakPlan.h"

#include <cstdio>
#include <random>
#include <string>

namespace soak {
namespace {

// Touches land a little off the screen too: a finger slides past the edge.
constexpr double kLeft = -40, kRight = 1176, kBottom = -40, kTop = 680;
// Play comes twice: from the home screen it is the only way on.
constexpr const char* kButtons[] = {"btnHate", "btnRate", "btnHome", "btnPlay",
                                    "btnPlay", "btnGo",   "btnBack"};

class Writer {
public:
    void point(double t, const char* verb, double x, double y) {
        char line[96];
        snprintf(line, sizeof line, "%.4f %s %.1f %.1f\n", t, verb, x, y);
        text += line;
    }
    void word(double t, const std::string& rest) {
        char stamp[32];
        snprintf(stamp, sizeof stamp, "%.4f ", t);
        text += stamp + rest + "\n";
    }
    std::string text;
};

}  // namespace

std::string makeScript(unsigned seed, double seconds) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(kLeft, kRight), y(kBottom, kTop), unit(0, 1);
    std::uniform_int_distribution<int> button(0, int(std::size(kButtons)) - 1);
    Writer w;
    double t = 0.2;
    while (t < seconds) {
        const double pick = unit(rng);
        if (pick < 0.40) {  // a drag that ends in a drop, in frames or faster
            double px = x(rng), py = y(rng);
            w.point(t, "down", px, py);
            const int moves = 1 + int(unit(rng) * 12);
            for (int i = 0; i < moves; ++i) {
                t += unit(rng) < 0.2 ? 0 : unit(rng) * 0.05;
                px += (unit(rng) - 0.5) * 300;
                py += (unit(rng) - 0.5) * 300;
                w.point(t, "move", px, py);
            }
            w.point(t, "up", px, py);
        } else if (pick < 0.60) {
            w.point(t, "tap", x(rng), y(rng));
        } else if (pick < 0.85) {
            w.word(t, std::string("button ") + kButtons[button(rng)]);
        } else if (pick < 0.90) {  // away for a moment, now and then input while away
            w.word(t, "background");
            t += unit(rng) * 1.5;
            if (unit(rng) < 0.3) w.point(t, "tap", x(rng), y(rng));
            w.word(t, "foreground");
        } else {  // a burst: several events in the same frame
            const int n = 2 + int(unit(rng) * 5);
            for (int i = 0; i < n; ++i) {
                if (unit(rng) < 0.5)
                    w.word(t, std::string("button ") + kButtons[button(rng)]);
                else
                    w.point(t, "tap", x(rng), y(rng));
            }
        }
        // Mostly quick, now and then a pause long enough for the cloud to come.
        t += unit(rng) < 0.05 ? 2 + unit(rng) * 6 : unit(rng) * 0.6;
    }
    return w.text;
}

}  // namespace soak
