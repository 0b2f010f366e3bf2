// Paints the game's draw lists and star field onto an image, pixel for pixel as the
// original's drawing calls did: a line leaves out its end point, a box its right and
// bottom edges.
#pragma once

#include "draw_list.h"
#include "game.h"
#include "sprite.h"

#include <QImage>

#include <array>
#include <memory>

using SpriteSet = std::array<std::unique_ptr<TSprite>, kSpriteCount>;

class PlayfieldPainter {
public:
    // Black, with one white pixel per star.
    static QImage starfield(int width, int height, const std::vector<StarPoint>& stars);
    // Paints the list onto `canvas` in order. A sprite missing from the set is skipped.
    static void paint(QImage& canvas, const DrawList& picture, const SpriteSet& sprites);
    // The pixels of a line from (x1, y1) up to but not including (x2, y2).
    static void line(QPainter& canvas, int x1, int y1, int x2, int y2, QColor colour);
};
