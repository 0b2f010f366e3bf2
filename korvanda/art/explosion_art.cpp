/*
 * Draws a nine-frame explosion by deciding a colour, or nothing, for each sample point. Sparks are
 * tested first and win over the cloud; then a noisy outline and a growing pattern of holes cut the
 * cloud, and what remains gets a heat that fireColour turns into a colour. The age p drives all of
 * these, so the frames follow on from one another.
 */
#include "art_canvas.h"
#include "artwork.h"

#include <cmath>

namespace art {

namespace {

constexpr double pi = 3.14159265358979323846;

// Heat 1 is white-hot, 0 the last glow of red smoke.
void fireColour(double heat, double& r, double& g, double& b) {
    struct Stop {
        double at, r, g, b;
    };
    static const Stop ramp[] = {{0.0, 120, 60, 50},
                                {0.25, 200, 55, 25},
                                {0.5, 250, 130, 30},
                                {0.75, 255, 210, 80},
                                {1.0, 255, 255, 225}};
    heat = clamp01(heat);
    // Finds the first stop at or above the heat and blends from the one before it: heat 0.6 lies
    // between 0.5 and 0.75, so t is 0.4 and the colour is about (252, 162, 50).
    for (int i = 1; i < 5; ++i) {
        if (heat <= ramp[i].at) {
            const double t = (heat - ramp[i - 1].at) / (ramp[i].at - ramp[i - 1].at);
            r = mix(ramp[i - 1].r, ramp[i].r, t);
            g = mix(ramp[i - 1].g, ramp[i].g, t);
            b = mix(ramp[i - 1].b, ramp[i].b, t);
            return;
        }
    }
    r = 255, g = 255, b = 225;
}

} // namespace

QImage explosionStrip() {
    auto frame = [](int n) {
        const double p = n / 8.0; // 0 the flash, 1 the last wisps
        // The square root makes the growth fast at first: the radius is 10 at p = 0, already 28 at
        // p = 0.25, and 46 at the end.
        const double radius = 10 + 36 * std::sqrt(p);
        return finishSprite(renderShader(100, 100, [&](double px, double py) {
            const double dx = px - 50, dy = py - 50;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double angle = std::atan2(dy, dx);
            const double ux = std::cos(angle), uy = std::sin(angle);
            double r = 0, g = 0, b = 0;
            // Sparks fly ahead of the cloud on fixed rays.
            for (int k = 0; k < 14; ++k) {
                const double ray = k * 2 * pi / 14 + 0.37 * std::sin(k * 5.1);
                const double reach = radius * (1.05 + 0.25 * ((k * 7) % 5) / 4.0) + 4;
                const double sx = 50 + std::cos(ray) * reach, sy = 50 + std::sin(ray) * reach;
                const double sd = std::hypot(px - sx, py - sy);
                // Frames 0 and 8 have no sparks, and the dots shrink from a radius of 1.475 in
                // frame 1 to 0.725 in frame 7.
                if (p > 0.05 && p < 0.95 && sd < 1.6 - p) {
                    fireColour(1 - p * 0.7, r, g, b);
                    return Sample{r, g, b, 1};
                }
            }
            // Sampling noise on the unit circle rather than by angle leaves no seam where the
            // angle wraps from pi to -pi.
            const double wobble = fractalNoise(ux * 2.2 + 3, uy * 2.2 + 3, p * 1.5, 41, 3);
            const double edge = radius * (0.72 + 0.5 * wobble);
            if (d >= edge)
                return Sample{};
            const double turbulence = fractalNoise(px / 9.0, py / 9.0, 2 + p * 2.5, 57, 4);
            // As the cloud ages it thins out from the middle into ragged holes.
            const double hole = smoothStep(0.15, 0.95, p) * (1.05 - d / edge);
            // In frames 0 and 1 hole is 0 and the threshold is -0.05, so the young cloud stays
            // whole. Frames 7 and 8 add 0.15 to break it up faster.
            if (turbulence < hole * 0.9 - 0.05 + (p > 0.85 ? 0.15 : 0))
                return Sample{};
            const double heat =
                (1 - d / edge) * (1.25 - p * 1.1) + (turbulence - 0.5) * 0.6 + (1 - p) * 0.35;
            fireColour(heat, r, g, b);
            return Sample{r, g, b, 1};
        }));
    };
    return makeStrip(100, 100, 9, frame);
}

} // namespace art
