// The game's own artwork, as the build embeds it.
#include "sprite.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

// Loads the embedded strips by name and checks their sizes, the black key in the top-left pixel,
// and each frame's pixels. Exact black counts as background and anything else as shape, so an
// empty frame or a dark fringe around a shape fails with the strip and frame named.
TEST(Bitmaps, StripsHaveTheirSizesAndAClearBlackBackground) {
    const struct {
        const char* name;
        int width, frameHeight, frames;
    } strips[] = {{"SHIP", 40, 40, 12},   {"EARTH", 43, 43, 12},  {"KABOOM", 100, 100, 9},
                  {"ROID1A", 40, 40, 17}, {"ROID1B", 20, 20, 17}, {"ROID1C", 10, 10, 17}};
    for (const auto& s : strips) {
        const QImage image = LoadBitmapResource(QString::fromLatin1(s.name));
        ASSERT_EQ(image.width(), s.width) << s.name;
        ASSERT_EQ(image.height(), s.frameHeight * s.frames) << s.name;
        EXPECT_EQ(image.pixel(0, 0) & 0xffffffu, 0u) << s.name << ": top-left is the key";
        for (int frame = 0; frame < s.frames; ++frame) {
            int shape = 0, nearBlack = 0;
            // Frame 0 is the bottom band: in the 480-pixel SHIP strip it starts at row 440, and
            // frame 11 starts at row 0.
            const int top = image.height() - s.frameHeight * (frame + 1);
            for (int y = top; y < top + s.frameHeight; ++y) {
                for (int x = 0; x < s.width; ++x) {
                    const QRgb p = image.pixel(x, y);
                    if ((p & 0xffffffu) == 0)
                        continue;
                    ++shape;
                    // A pixel is near black only if its brightest channel is below 40, so deep but
                    // saturated colours pass.
                    if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 40)
                        ++nearBlack;
                }
            }
            EXPECT_GT(shape, 0) << s.name << " frame " << frame << " is empty";
            EXPECT_EQ(nearBlack, 0) << s.name << " frame " << frame << " has near-black pixels";
        }
    }
}

TEST(Bitmaps, IconsExist) {
    EXPECT_EQ(LoadBitmapResource(QStringLiteral("LIFE")).size(), QSize(20, 20));
    EXPECT_FALSE(LoadBitmapResource(QStringLiteral("ICON")).isNull());
}
