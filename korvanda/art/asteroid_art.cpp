#include "art_canvas.h"
#include "artwork.h"

#include <cmath>

namespace art {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Rock {
    int seed;
    double bumps[4][2];   // amplitude and phase of the outline's harmonics 2..5
    double craters[3][3]; // centre x, y and radius in rock coordinates
};

Rock rockFor(int size) {
    switch (size) {
    case 40:
        return {101,
                {{0.10, 0.3}, {0.07, 1.9}, {0.05, 4.1}, {0.035, 2.2}},
                {{-0.3, -0.25, 0.28}, {0.35, 0.2, 0.22}, {-0.05, 0.5, 0.16}}};
    case 20:
        return {202,
                {{0.12, 1.1}, {0.06, 0.2}, {0.05, 3.3}, {0.03, 5.0}},
                {{0.25, -0.3, 0.3}, {-0.35, 0.25, 0.25}, {5, 5, 0.1}}};
    default:
        return {303,
                {{0.13, 2.5}, {0.08, 4.4}, {0.03, 1.0}, {0.02, 0.6}},
                {{0.2, -0.2, 0.38}, {5, 5, 0.1}, {5, 5, 0.1}}};
    }
}

double outline(const Rock& rock, double angle) {
    double r = 1;
    for (int k = 0; k < 4; ++k)
        r += rock.bumps[k][0] * std::cos((k + 2) * angle + rock.bumps[k][1]);
    return r;
}

} // namespace

QImage asteroidStrip(int size) {
    const Rock rock = rockFor(size);
    const double c = size / 2.0;
    const double scale = size / 2.0 - 0.5; // largest outline radius in pixels, about
    auto frame = [&](int n) {
        // Seventeen frames over a sixteen-step turn: frame 16 is a full turn, like frame 0.
        const double spin = n * 2 * pi / 16;
        return finishSprite(renderShader(size, size, [&](double px, double py) {
            const double sx = (px - c) / scale, sy = (py - c) / scale;
            // Rock coordinates turn with the rock, so the surface spins with its outline.
            const double x = sx * std::cos(spin) + sy * std::sin(spin);
            const double y = -sx * std::sin(spin) + sy * std::cos(spin);
            const double edge = outline(rock, std::atan2(y, x)) / 1.2;
            const double d = std::sqrt(x * x + y * y) / edge;
            if (d >= 1)
                return Sample{};
            // A lumpy ball: the sphere gives the normal, gentle noise its dents.
            const double z = std::sqrt(1 - d * d);
            const double h = fractalNoise(x * 2 + 7, y * 2 + 7, 1.3, rock.seed, 3);
            const double hx = fractalNoise(x * 2 + 7.08, y * 2 + 7, 1.3, rock.seed, 3);
            const double hy = fractalNoise(x * 2 + 7, y * 2 + 7.08, 1.3, rock.seed, 3);
            double nx = sx / edge - (hx - h) * 3;
            double ny = sy / edge - (hy - h) * 3;
            double nz = z;
            // Craters sit on the rock's surface and turn with it: each is a hollow lit
            // on its far side, with a bright lip.
            double rimLight = 0, hollow = 0;
            for (const auto& crater : rock.craters) {
                const double cx = x - crater[0], cy = y - crater[1];
                const double cd = std::sqrt(cx * cx + cy * cy) / crater[2];
                if (cd < 1) {
                    const double ux =
                        sx - (crater[0] * std::cos(spin) - crater[1] * std::sin(spin));
                    const double uy =
                        sy - (crater[0] * std::sin(spin) + crater[1] * std::cos(spin));
                    nx -= ux / crater[2] * 0.9;
                    ny -= uy / crater[2] * 0.9;
                    hollow = std::max(hollow, 1 - cd);
                } else if (cd < 1.25) {
                    rimLight = std::max(rimLight, 1 - (cd - 1) / 0.25);
                }
            }
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len, ny /= len, nz /= len;
            // Light from the upper left, as for the Earth.
            const double diffuse = std::max(0.0, -0.55 * nx - 0.5 * ny + 0.67 * nz);
            const double light = 0.36 + 0.85 * diffuse + rimLight * 0.15 - hollow * 0.12;
            const double tint = fractalNoise(x * 1.4, y * 1.4, 2.5, rock.seed + 9, 2);
            const double r = mix(170, 120, tint), g = mix(140, 112, tint), b = mix(112, 100, tint);
            return Sample{r * light, g * light, b * light, 1};
        }));
    };
    return makeStrip(size, size, 17, frame);
}

} // namespace art
