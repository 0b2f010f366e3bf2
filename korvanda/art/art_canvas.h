// Helpers shared by the drawings of the game's bitmap strips.
//
// Every game sprite uses exact black (0, 0, 0) as its transparent colour, so a finished
// frame has a pure black background, no pure black inside its shape, and no dark
// half-covered pixels around it: a pixel is either the shape's full colour or black.
#pragma once

#include <QColor>
#include <QImage>

#include <functional>

namespace art {

// A colour with coverage, as a per-point shader returns it; alpha 0 means "outside".
struct Sample {
    double r = 0, g = 0, b = 0, alpha = 0;
};

using Shader = std::function<Sample(double x, double y)>;

// Renders a w x h frame from a shader sampled 4 x 4 times per pixel (x, y in pixels, the
// frame's top-left at 0, 0). Returns an ARGB image with coverage in alpha.
QImage renderShader(int w, int h, const Shader& shader);

// Turns an ARGB drawing into a sprite frame: pixels at least half covered get their own
// colour at full strength (lifted clear of black), the rest become exact black.
QImage finishSprite(const QImage& drawing);

// Stacks frames into a vertical strip with frame 0 at the bottom band.
QImage makeStrip(int w, int frameHeight, int frames, const std::function<QImage(int)>& frame);

// Smooth value noise in three dimensions, roughly in 0..1, repeatable for a seed.
double noise3(double x, double y, double z, int seed);
// Several octaves of noise3.
double fractalNoise(double x, double y, double z, int seed, int octaves);

double clamp01(double v);
double mix(double a, double b, double t);
double smoothStep(double edge0, double edge1, double v);

} // namespace art
