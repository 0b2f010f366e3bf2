// A sprite: a vertical strip of equally tall frames with a transparency mask built from
// one colour. Frame 0 is the bottom band of the strip.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

class TSprite {
public:
    // Builds the sprite around `bitmap`; pixels of `transparent` colour are not drawn.
    // Throws ESpriteNoBitmap for a null bitmap.
    TSprite(const QImage& bitmap, QColor transparent);

    // The transparent colour is the bitmap's top-left pixel.
    static std::unique_ptr<TSprite> CreateFromBitmap(const QImage& bitmap);
    // Loads the named bitmap resource; an invalid `transparent` means its top-left pixel.
    static std::unique_ptr<TSprite> CreateFromResource(const QString& name,
                                                       QColor transparent = QColor(),
                                                       const QString& prefix = defaultPrefix());

    // Draws frame `frame` of height `frameHeight` with its top-left at (x, y).
    void Draw(int x, int y, int frame, int frameHeight, QPainter& canvas) const;

    const QImage& image() const { return m_image; }
    // White where the image is transparent, black elsewhere.
    const QImage& mask() const { return m_mask; }
    QColor transparentColor() const { return m_transparent; }

    static QString defaultPrefix() { return QStringLiteral(":/bitmaps/"); }

private:
    QColor m_transparent;
    QImage m_image;
    QImage m_mask;
};

// Loads a bitmap resource of the program; throws EResNotFound ("Cannot find the bitmap "
// and the name) when there is none.
QImage LoadBitmapResource(const QString& name, const QString& prefix = TSprite::defaultPrefix());
