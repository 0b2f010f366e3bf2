#pragma once

// Making a view's controls: each carries its old name, so that the tests find it; the view
// itself keeps a typed pointer to it.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QToolButton>

#include <utility>

// The old layouts are measured in twips, 15 to a pixel.
constexpr int twips(int value) {
    return value / 15;
}

// The name under which a member of a control array is found: "DAYs_3", "Command23_0".
inline QString controlName(const char* array, int index) {
    return QString::fromLatin1(array) + u'_' + QString::number(index);
}

template <typename W, typename... Args> W* named(const QString& name, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

template <typename W, typename... Args> W* named(const char* name, Args&&... args) {
    return named<W>(QString::fromLatin1(name), std::forward<Args>(args)...);
}

// A tool button with its tip and the desktop's icon of that name; where the icon theme has
// none, a small drawn picture with the tip's first letter (or the letter given).
inline QToolButton* toolButton(const char* name, const QString& tip, const char* iconName,
                               const QString& letter = QString()) {
    auto* b = named<QToolButton>(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName));
    if (icon.isNull()) {
        QPixmap picture(20, 20);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0, 0, 128));
        p.setBrush(QColor(224, 232, 248));
        p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(picture.rect(), Qt::AlignCenter, letter.isEmpty() ? tip.left(1) : letter);
        p.end();
        icon = QIcon(picture);
    }
    b->setIcon(icon);
    return b;
}
