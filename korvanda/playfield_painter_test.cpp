/*
 * Checks the painter by counting and probing pixels on small in-memory images. One test feeds it
 * hand-made lines, one the draw list of a real game tick, and one the game's star field. The games
 * run on seeded random sources, so each run sees the same picture.
 */
#include "playfield_painter.h"

#include "seeded_random.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <set>

namespace {
QImage blank() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}
// Compares whole QRgb values, alpha included; pixels of an RGB32 image read back as opaque, which
// matches what qRgb builds.
int count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}
} // namespace

TEST(PlayfieldPainter, LinesLeaveOutTheirEndPoint) {
    // The expected count is the longer of the two axis distances: (8,8) to (2,5) spans 6 and 3, so
    // 6 pixels. Equal end points give 0.
    const struct {
        int x1, y1, x2, y2, pixels;
    } cases[] = {{3, 3, 4, 3, 1},   {3, 3, 3, 3, 0}, {2, 5, 10, 5, 8},
                 {5, 2, 5, 12, 10}, {2, 2, 8, 8, 6}, {8, 8, 2, 5, 6}};
    for (const auto& c : cases) {
        QImage image = blank();
        QPainter painter(&image);
        PlayfieldPainter::line(painter, c.x1, c.y1, c.x2, c.y2, Qt::white);
        // Ends painting before the image is read, so that everything drawn has reached its pixels.
        painter.end();
        EXPECT_EQ(count(image, qRgb(255, 255, 255)), c.pixels) << c.x1 << "," << c.y1;
        // The zero-length line is left out here: its start is also its end, so it cannot be both
        // white and black.
        if (c.pixels > 0) {
            EXPECT_EQ(image.pixel(c.x1, c.y1), qRgb(255, 255, 255));
            EXPECT_EQ(image.pixel(c.x2, c.y2), qRgb(0, 0, 0));
        }
    }
}

TEST(PlayfieldPainter, AMissileIsAThreePixelCross) {
    SeededRandom random(1);
    Game game(random);
    game.SetDefaultOptions();
    game.NewGame();
    game.state().GravityMissiles = false;
    game.FireMissile();
    const DrawList picture = game.tick();
    // Read after the tick, so that the position belongs to the same frame as the draw list.
    const int x = game.state().MissileDrawX[0], y = game.state().MissileDrawY[0];
    QImage image(569, 385, QImage::Format_RGB32);
    image.fill(Qt::black);
    DrawList missile;
    // Keeps only the yellow lines, so the rest of the scene cannot add to the pixel count.
    for (const DrawOp& op : picture)
        if (op.kind == DrawOp::Kind::Line && op.colour == colours::yellow)
            missile.push_back(op);
    PlayfieldPainter::paint(image, missile, SpriteSet{});
    const QRgb yellow = qRgb(255, 255, 0);
    EXPECT_EQ(count(image, yellow), 3);
    EXPECT_EQ(image.pixel(x - 1, y), yellow);
    EXPECT_EQ(image.pixel(x, y), yellow);
    EXPECT_EQ(image.pixel(x, y - 1), yellow);
}

TEST(PlayfieldPainter, TheStarFieldHasOnePixelPerDistinctStar) {
    SeededRandom random(8);
    Game game(random);
    const std::vector<StarPoint> stars = game.DrawStarfield();
    ASSERT_EQ(stars.size(), 399u);
    // Two stars may fall on the same spot and then share one pixel, so the white count is compared
    // with the distinct positions and not with 399.
    std::set<std::pair<int, int>> distinct;
    for (const StarPoint& p : stars) {
        EXPECT_TRUE(p.x >= 0 && p.x < 569 && p.y >= 0 && p.y < 385);
        distinct.insert({p.x, p.y});
    }
    const QImage field = PlayfieldPainter::starfield(569, 385, stars);
    EXPECT_EQ(count(field, qRgb(255, 255, 255)), static_cast<int>(distinct.size()));
    // White and black together make up all 569 * 385 = 219065 pixels, so no third colour can be
    // present.
    EXPECT_EQ(count(field, qRgb(255, 255, 255)) + count(field, qRgb(0, 0, 0)), 569 * 385);
}
