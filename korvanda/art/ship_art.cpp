/*
 * Paints the ship as vector shapes in a fixed 40 x 40 box and lets the painter's transform fit it
 * to a requested size and heading. The strip, the life icon and the program icon all go through
 * shipPicture, so a change in paintShip shows in each of them. Only the strip passes through
 * finishSprite; the icons keep their soft, partly transparent edges.
 */
#include "art_canvas.h"
#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

namespace {

// The ship drawn pointing up in a 40 x 40 box.
void paintShip(QPainter& p) {
    // The wings go down first because the hull is painted over their middle.
    QPainterPath wings;
    wings.moveTo(20, 12);
    wings.lineTo(33, 29);
    wings.lineTo(33, 33);
    wings.lineTo(24, 30);
    wings.lineTo(16, 30);
    wings.lineTo(7, 33);
    wings.lineTo(7, 29);
    wings.closeSubpath();
    QLinearGradient wingPaint(0, 14, 0, 33);
    wingPaint.setColorAt(0, QColor(235, 90, 60));
    wingPaint.setColorAt(1, QColor(150, 40, 35));
    p.setPen(QPen(QColor(110, 40, 40), 1));
    p.setBrush(wingPaint);
    p.drawPath(wings);

    QPainterPath hull;
    hull.moveTo(20, 3);
    hull.cubicTo(23, 9, 24.5, 17, 24.5, 31);
    hull.lineTo(15.5, 31);
    hull.cubicTo(15.5, 17, 17, 9, 20, 3);
    hull.closeSubpath();
    QLinearGradient hullPaint(15, 0, 25, 0);
    hullPaint.setColorAt(0, QColor(150, 160, 180));
    hullPaint.setColorAt(0.4, QColor(245, 248, 252));
    hullPaint.setColorAt(1, QColor(120, 130, 150));
    p.setPen(QPen(QColor(95, 105, 125), 0.8));
    p.setBrush(hullPaint);
    p.drawPath(hull);

    // Canopy.
    QRadialGradient glass(19.2, 13.5, 4);
    glass.setColorAt(0, QColor(210, 250, 255));
    glass.setColorAt(0.5, QColor(60, 190, 250));
    glass.setColorAt(1, QColor(30, 90, 190));
    // No pen from here on: the nozzles and wing-tip lights below also rely on this to stay free of
    // outlines.
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(QRectF(17.6, 10, 4.8, 8));

    // Engine nozzles glowing at the back.
    p.setBrush(QColor(255, 170, 60));
    p.drawRect(QRectF(16.5, 31, 2.5, 2.2));
    p.drawRect(QRectF(21, 31, 2.5, 2.2));
    // Wing-tip lights.
    p.setBrush(QColor(255, 240, 120));
    p.drawRect(QRectF(7, 29, 1.6, 2.2));
    p.drawRect(QRectF(31.4, 29, 1.6, 2.2));
}

} // namespace

QImage shipPicture(int size, double degrees) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The transform set last acts first: the box is centred on the origin, scaled, turned, then
    // moved to the image's centre. At size 40 and 90 degrees the nose at (20, 3) becomes (0, -17),
    // then (17, 0), and lands at (37, 20).
    p.translate(size / 2.0, size / 2.0);
    p.rotate(degrees);
    p.scale(size / 40.0, size / 40.0);
    p.translate(-20, -20);
    paintShip(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage shipStrip() {
    // Twelve steps of 30 degrees make the full circle, so frame 3 points right.
    return makeStrip(40, 40, 12, [](int n) { return finishSprite(shipPicture(40, n * 30.0)); });
}

QImage lifeIcon() {
    return shipPicture(20, 0);
}

QImage programIcon() {
    QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(4, 14), earthPicture(46, 0.3));
    // Drawn after the Earth so that the ship, heading up and to the right, lies over the globe
    // where they overlap.
    p.drawImage(QRect(30, 0, 34, 34), shipPicture(34, 45));
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
