/*
 * Turns the game's drawing data into pixels on a QImage. Both the star field and the line
 * operations of a draw list go through the same line routine, so they share its rule for end
 * points. Operations are painted in list order, so later ones cover earlier ones.
 */
#include "playfield_painter.h"

#include <QPainter>

#include <cstdlib>

QImage PlayfieldPainter::starfield(int width, int height, const std::vector<StarPoint>& stars) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter canvas(&image);
    // The end point is left out, so a line to x + 1 colours exactly the star's own pixel.
    for (const StarPoint& star : stars)
        line(canvas, star.x, star.y, star.x + 1, star.y, Qt::white);
    return image;
}

void PlayfieldPainter::line(QPainter& canvas, int x1, int y1, int x2, int y2, QColor colour) {
    // Bresenham's walk from the start, stopping before the end point.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // The error term decides which axis steps next. From (8,8) to (2,5), dx is 6, dy is -3 and the
    // error starts at 3; the walk paints (8,8), (7,7), (6,7), (5,6), (4,6) and (3,5), then stops
    // at (2,5) unpainted. Equal end points paint nothing.
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        canvas.fillRect(x, y, 1, 1, colour);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void PlayfieldPainter::paint(QImage& canvas, const DrawList& picture, const SpriteSet& sprites) {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawOp& op : picture) {
        const QColor colour(op.colour.r, op.colour.g, op.colour.b);
        switch (op.kind) {
        case DrawOp::Kind::Line:
            line(painter, op.x1, op.y1, op.x2, op.y2, colour);
            break;
        case DrawOp::Kind::Ellipse:
            painter.setPen(QPen(colour, 0));
            painter.setBrush(Qt::NoBrush);
            // The outline reaches one pixel beyond the rectangle's width and height, hence the
            // extra -1. With x1 = 10 and x2 = 20 the width is 9 and the outline covers columns 10
            // to 19.
            painter.drawEllipse(QRect(op.x1, op.y1, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1));
            break;
        case DrawOp::Kind::Sprite:
            if (const auto& sprite = sprites[static_cast<int>(op.sprite)])
                sprite->Draw(op.x1, op.y1, op.frame, op.frameHeight, painter);
            break;
        }
    }
}
