/*
 * Draws sprites in code, from colour functions to finished strips. A shader is sampled into an
 * image with soft edges, which finishSprite can turn into an opaque shape on black, and makeStrip
 * stacks such frames into one image. The noise and blending functions at the end are pure helpers
 * that give the same value for the same arguments.
 */
#include "art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

// Averages 16 samples per pixel, taken at offsets 0.125, 0.375, 0.625 and 0.875 each way. Colours
// are weighted by alpha and divided by the total, so clear samples do not darken an edge: four
// opaque samples of red 200 give red 200 with alpha 64.
QImage renderShader(int w, int h, const Shader& shader) {
    constexpr int n = 4;
    QImage out(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, cover = 0;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const Sample s = shader(x + (sx + 0.5) / n, y + (sy + 0.5) / n);
                    r += s.r * s.alpha;
                    g += s.g * s.alpha;
                    b += s.b * s.alpha;
                    cover += s.alpha;
                }
            }
            // Nothing covers this pixel, and channel() would divide by zero.
            if (cover <= 0) {
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            auto channel = [&](double v) {
                return std::clamp(static_cast<int>(std::lround(v / cover)), 0, 255);
            };
            const int alpha =
                std::clamp(static_cast<int>(std::lround(cover / (n * n) * 255)), 0, 255);
            out.setPixel(x, y, qRgba(channel(r), channel(g), channel(b), alpha));
        }
    }
    return out;
}

// Makes every pixel either background black or opaque shape. Shape pixels are lifted to a channel
// maximum of at least 44, so none of them can be mistaken for the background.
QImage finishSprite(const QImage& drawing) {
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    constexpr int floor = 44; // the darkest channel maximum a shape pixel may have
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            if (qAlpha(p) < 128) {
                out.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            const int top = std::max({r, g, b});
            if (top < floor) {
                // Lift a dark pixel keeping its hue.
                if (top == 0) {
                    // Pure black has no hue to keep, so it becomes dark grey.
                    r = g = b = floor;
                } else {
                    // Scales by floor / top: (10, 20, 5) becomes (22, 44, 11).
                    r = r * floor / top;
                    g = g * floor / top;
                    b = b * floor / top;
                    if (std::max({r, g, b}) < floor)
                        r = g = b = floor;
                }
            }
            out.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return out;
}

// Stacks the frames from the bottom up: with three frames of height 10, frame 0 starts at row 20
// and frame 2 at row 0. Each frame must be at least w by frameHeight pixels.
QImage makeStrip(int w, int frameHeight, int frames, const std::function<QImage(int)>& frame) {
    QImage strip(w, frameHeight * frames, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 0));
    for (int n = 0; n < frames; ++n) {
        const QImage f = frame(n);
        const int top = strip.height() - frameHeight * (n + 1);
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < w; ++x)
                strip.setPixel(x, top + y, f.pixel(x, y) | 0xff000000u);
    }
    return strip;
}

namespace {

// Gives a lattice point a repeatable value from 0 to 1. The unsigned casts let negative
// coordinates and overflow wrap in a defined way.
double hashLattice(int x, int y, int z, int seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
        static_cast<std::uint32_t>(z) * 2147483647u + static_cast<std::uint32_t>(seed) * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffffu) / double(0xffffff);
}

// Flat at 0 and 1, so noise passes from cell to cell without a crease.
double fade(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

double noise3(double x, double y, double z, int seed) {
    // Rounds down, not towards zero: -0.25 lies in cell -1 with fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const int z0 = static_cast<int>(std::floor(z));
    const double fx = fade(x - x0), fy = fade(y - y0), fz = fade(z - z0);
    auto at = [&](int dx, int dy, int dz) { return hashLattice(x0 + dx, y0 + dy, z0 + dz, seed); };
    // Blends the cell's eight corners along x, then y, then z.
    const double x00 = mix(at(0, 0, 0), at(1, 0, 0), fx);
    const double x10 = mix(at(0, 1, 0), at(1, 1, 0), fx);
    const double x01 = mix(at(0, 0, 1), at(1, 0, 1), fx);
    const double x11 = mix(at(0, 1, 1), at(1, 1, 1), fx);
    return mix(mix(x00, x10, fy), mix(x01, x11, fy), fz);
}

// Adds ever finer and weaker noise. Dividing by the summed weights, 1.75 for three octaves, keeps
// the result within 0 to 1; octaves must be at least 1, or that sum is zero.
double fractalNoise(double x, double y, double z, int seed, int octaves) {
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise3(x, y, z, seed + i * 17) * amplitude;
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        z *= 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
// The edges must differ. With edge0 above edge1 the step falls instead: edges 10 and 8 give 0 at
// 10, 0.5 at 9 and 1 at 8.
double smoothStep(double edge0, double edge1, double v) {
    return fade(clamp01((v - edge0) / (edge1 - edge0)));
}

} // namespace art
