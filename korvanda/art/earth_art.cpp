#include "art_canvas.h"
#include "artwork.h"

#include <cmath>

namespace art {

namespace {

constexpr double pi = 3.14159265358979323846;

// The colour of the Earth's surface seen at the unit-sphere point (x, y, z) of a globe
// turned by `turn` (0..1 of a revolution); y grows downwards, z towards the viewer.
Sample earthAt(double x, double y, double z, double turn) {
    // Turn the globe about its vertical axis so the features move left to right.
    const double a = -turn * 2 * pi;
    const double gx = x * std::cos(a) + z * std::sin(a);
    const double gz = -x * std::sin(a) + z * std::cos(a);
    const double gy = y;

    const double continent = fractalNoise(gx * 1.1 + 5, gy * 1.1 + 5, gz * 1.1 + 5, 11, 4);
    const double latitude = std::abs(gy);
    double r, g, b;
    if (latitude > 0.8 + 0.06 * noise3(gx * 6, gy * 6, gz * 6, 3)) {
        r = 235, g = 242, b = 250; // polar ice
    } else if (continent > 0.5) {
        const double height = smoothStep(0.5, 0.72, continent);
        const double dry =
            smoothStep(0.45, 0.7, noise3(gx * 3 + 9, gy * 3, gz * 3, 7)) * (1 - latitude);
        r = mix(mix(60, 150, dry), 170, height * 0.6);
        g = mix(mix(150, 135, dry), 150, height * 0.5);
        b = mix(mix(55, 70, dry), 110, height * 0.5);
    } else {
        const double depth = smoothStep(0.2, 0.5, continent);
        r = mix(18, 40, depth);
        g = mix(70, 130, depth);
        b = mix(170, 220, depth);
    }
    // Clouds drift over everything.
    const double cloud =
        smoothStep(0.62, 0.8, fractalNoise(gx * 2.2 + 1, gy * 3.8 + 2, gz * 2.2 + 3, 23, 3));
    r = mix(r, 245, cloud * 0.85);
    g = mix(g, 248, cloud * 0.85);
    b = mix(b, 252, cloud * 0.85);

    // Sunlight from the upper left, with enough ambient light to keep the night side blue.
    const double lx = -0.55, ly = -0.5, lz = 0.67;
    const double diffuse = std::max(0.0, x * lx + y * ly + z * lz);
    const double light = 0.42 + 0.75 * diffuse;
    r *= light;
    g *= light;
    b *= light;
    // A thin blue atmosphere glows at the rim.
    const double rim = std::pow(1 - z, 4) * (0.35 + 0.65 * diffuse);
    r = mix(r, 110, rim * 0.5);
    g = mix(g, 170, rim * 0.5);
    b = mix(b, 240, rim * 0.5);
    return {r, g, b, 1};
}

} // namespace

QImage earthPicture(int diameter, double turn) {
    const double c = diameter / 2.0;
    const double radius = diameter / 2.0 - 1.2;
    return renderShader(diameter, diameter, [&](double px, double py) {
        const double x = (px - c) / radius, y = (py - c) / radius;
        const double d2 = x * x + y * y;
        if (d2 >= 1)
            return Sample{};
        return earthAt(x, y, std::sqrt(1 - d2), turn);
    });
}

QImage earthStrip() {
    return makeStrip(43, 43, 12, [](int n) { return finishSprite(earthPicture(43, n / 12.0)); });
}

} // namespace art
