/*
 * Checks sprites on a tiny strip whose every pixel is known. strip() builds the bitmap with a
 * chosen key colour, canvas() gives a plain grey target, and the tests compare single pixels after
 * a Draw or look into the image and mask directly. The last two tests pin the exact error texts
 * for a null bitmap and an unknown resource.
 */
#include "sprite.h"

#include "game_errors.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// A 2 x 6 strip of three frames of height 2; frame n is drawn in colour n + 1, with its
// right column transparent (the top-left pixel's colour).
QImage strip(QRgb key) {
    QImage image(2, 6, QImage::Format_RGB32);
    const QRgb colours[3] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200)};
    for (int frame = 0; frame < 3; ++frame) {
        // Frame 0 gets rows 4 and 5, frame 2 rows 0 and 1.
        const int top = 6 - 2 * (frame + 1);
        for (int y = top; y < top + 2; ++y) {
            image.setPixel(0, y, colours[frame]);
            image.setPixel(1, y, key);
        }
    }
    // CreateFromBitmap takes its key from this pixel, so it must hold the key although it lies in
    // frame 2's coloured column.
    image.setPixel(0, 0, key);
    return image;
}

QImage canvas() {
    QImage image(4, 4, QImage::Format_RGB32);
    // Grey is neither black nor a frame colour, so a background pixel that was masked or painted
    // over shows up.
    image.fill(qRgb(90, 90, 90));
    return image;
}

} // namespace

TEST(TSprite, DrawsOneFrameCountedFromTheBottom) {
    const struct {
        int frame;
        QRgb colour;
    } cases[] = {{0, qRgb(200, 10, 10)}, {1, qRgb(10, 200, 10)}};
    for (const auto& c : cases) {
        const auto sprite = TSprite::CreateFromBitmap(strip(qRgb(0, 0, 0)));
        QImage target = canvas();
        QPainter painter(&target);
        // A 2 x 2 frame at (1, 1) covers x and y 1 to 2, which leaves (0, 0) and (1, 3) just
        // outside.
        sprite->Draw(1, 1, c.frame, 2, painter);
        painter.end();
        EXPECT_EQ(target.pixel(1, 1), c.colour) << c.frame;
        EXPECT_EQ(target.pixel(1, 2), c.colour) << c.frame;
        EXPECT_EQ(target.pixel(2, 1), qRgb(90, 90, 90)) << "transparent column";
        EXPECT_EQ(target.pixel(0, 0), qRgb(90, 90, 90)) << "outside the frame";
        EXPECT_EQ(target.pixel(1, 3), qRgb(90, 90, 90)) << "below the frame";
    }
}

TEST(TSprite, BuildsTheMaskFromTheTransparentColour) {
    const QRgb key = qRgb(255, 0, 255);
    const auto sprite = TSprite::CreateFromBitmap(strip(key));
    EXPECT_EQ(sprite->transparentColor(), QColor(key));
    // Transparent pixels of a non-black colour are turned black in the image.
    EXPECT_EQ(sprite->image().pixel(1, 3), qRgb(0, 0, 0));
    // Row 3 belongs to frame 1, where column 1 is the key and column 0 is green, so one row shows
    // both kinds of pixel.
    EXPECT_EQ(sprite->mask().pixel(1, 3), qRgb(255, 255, 255));
    EXPECT_EQ(sprite->image().pixel(0, 3), qRgb(10, 200, 10));
    EXPECT_EQ(sprite->mask().pixel(0, 3), qRgb(0, 0, 0));

    QImage target = canvas();
    QPainter painter(&target);
    sprite->Draw(0, 0, 2, 2, painter);
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), qRgb(90, 90, 90)); // the key pixel at (0, 0) of frame 2
    EXPECT_EQ(target.pixel(0, 1), qRgb(10, 10, 200));
    EXPECT_EQ(target.pixel(1, 1), qRgb(90, 90, 90));
}

TEST(TSprite, BlackTransparencyLeavesTheImageAlone) {
    const QImage bitmap = strip(qRgb(0, 0, 0));
    const TSprite sprite(bitmap, QColor(0, 0, 0));
    EXPECT_EQ(sprite.image(), bitmap.convertToFormat(QImage::Format_RGB32));
}

TEST(TSprite, RefusesAMissingBitmap) {
    try {
        TSprite sprite{QImage(), QColor(0, 0, 0)};
        // Reached only when the constructor did not throw; without it a silent success would pass.
        FAIL() << "no error";
    } catch (const ESpriteNoBitmap& e) {
        EXPECT_STREQ(e.what(), "You are trying to create a sprite without a bitmap.");
    }
}

TEST(TSprite, AMissingResourceNamesTheBitmap) {
    try {
        TSprite::CreateFromResource(QStringLiteral("NOSUCH"));
        FAIL() << "no error";
    } catch (const EResNotFound& e) {
        EXPECT_STREQ(e.what(), "Cannot find the bitmap NOSUCH");
    }
}
