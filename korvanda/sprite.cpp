/*
 * Turns a bitmap into a sprite and paints it with two bitwise steps instead of alpha blending. The
 * constructor prepares both halves: a mask, white on the key colour and black elsewhere, and an
 * image whose key colour has become black. Draw only reads them, ANDing the mask onto the canvas
 * and ORing the image over it. Both factory methods end in that constructor, and a missing bitmap
 * throws before a sprite exists.
 */
#include "sprite.h"

#include "game_errors.h"

TSprite::TSprite(const QImage& bitmap, QColor transparent) {
    if (bitmap.isNull())
        throw ESpriteNoBitmap("You are trying to create a sprite without a bitmap.");
    m_transparent = transparent.toRgb();
    m_image = bitmap.convertToFormat(QImage::Format_RGB32);
    // The top byte is left out of the comparison, so only red, green and blue decide; (255, 0,
    // 255) becomes 0xff00ff.
    const QRgb key = m_transparent.rgb() & 0xffffffu;
    m_mask = QImage(m_image.size(), QImage::Format_RGB32);
    const bool blackKey = key == 0;
    for (int y = 0; y < m_image.height(); ++y) {
        QRgb* imageRow = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        QRgb* maskRow = reinterpret_cast<QRgb*>(m_mask.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            const bool clear = (imageRow[x] & 0xffffffu) == key;
            maskRow[x] = clear ? 0xffffffffu : 0xff000000u;
            // The image must be black wherever it is transparent, so OR-ing it on leaves
            // the background there.
            if (clear && !blackKey)
                imageRow[x] = 0xff000000u;
        }
    }
}

std::unique_ptr<TSprite> TSprite::CreateFromBitmap(const QImage& bitmap) {
    // Checked here as well, because the pixel at (0, 0) is read before the constructor could
    // refuse a null image.
    if (bitmap.isNull())
        throw ESpriteNoBitmap("You are trying to create a sprite without a bitmap.");
    return std::make_unique<TSprite>(bitmap, QColor::fromRgb(bitmap.pixel(0, 0)));
}

std::unique_ptr<TSprite> TSprite::CreateFromResource(const QString& name, QColor transparent,
                                                     const QString& prefix) {
    const QImage bitmap = LoadBitmapResource(name, prefix);
    if (!transparent.isValid())
        return CreateFromBitmap(bitmap);
    return std::make_unique<TSprite>(bitmap, transparent);
}

void TSprite::Draw(int x, int y, int frame, int frameHeight, QPainter& canvas) const {
    // Frames count upwards from the bottom: in a strip 6 high with frames of 2, frame 0 starts at
    // row 4 and frame 2 at row 0.
    const QRect band(0, m_image.height() - frameHeight * (frame + 1), m_image.width(), frameHeight);
    const QPainter::CompositionMode saved = canvas.compositionMode();
    // The mask blackens the shape; the image then lays its colours onto it.
    canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    canvas.drawImage(QPoint(x, y), m_mask, band);
    canvas.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    canvas.drawImage(QPoint(x, y), m_image, band);
    canvas.setCompositionMode(saved);
}

QImage LoadBitmapResource(const QString& name, const QString& prefix) {
    QImage bitmap(prefix + name + QStringLiteral(".png"));
    if (bitmap.isNull())
        throw EResNotFound("Cannot find the bitmap " + name.toStdString());
    return bitmap;
}
