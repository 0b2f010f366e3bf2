#pragma once

// Texts with colours of their own (the navy year, the dark red month name, the blue headings)
// were drawn for the light grey face of the old desktop. On a dark desktop palette they would
// stand on dark grey, so such a control (or the window holding it) keeps that light face; every
// other control follows the desktop's palette.

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QList>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace design {

// Light grey, colour 7 of the old 16-colour palette: the face of windows and buttons.
inline const QColor lightGrey(192, 192, 192);

// Relative luminance as WCAG defines it (sRGB), 0 for black to 1 for white.
inline double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// The contrast ratio of two colours, 1 to 21; WCAG asks 4.5 of body text.
inline double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette: light text on a darker window.
inline bool isDark(const QPalette& palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

// The colours of the old light desktop around one face colour.
inline QPalette lightPalette(const QColor& face = lightGrey) {
    QPalette p(Qt::black, face, face.lighter(150), face.darker(200), face.darker(150), Qt::black,
               Qt::white, Qt::white, face);
    p.setColor(QPalette::Midlight, face.lighter(115));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    return p;
}

namespace detail {

// Gives a control its light face while the desktop's palette is dark, and takes it back when
// the desktop turns light again.
class FaceKeeper : public QObject {
public:
    enum class When { Always, OnDarkDesktop };

    FaceKeeper(QWidget* control, const QColor& face, When when)
        : QObject(control), control_(control), face_(face), when_(when), own_(control->palette()),
          ownAutoFill_(control->autoFillBackground()) {
        watch(this);
        apply();
    }
    ~FaceKeeper() override { keepers().removeAll(this); }

    void apply() {
        if (when_ == When::Always || isDark(QApplication::palette(control_))) {
            // The colours the control set for itself stay; the rest are the light desktop's,
            // all of them set, so that a change of the desktop's palette leaves them alone.
            QPalette light = own_.resolve(lightPalette(face_));
            light.setResolveMask(~QPalette::ResolveMask(0));
            control_->setPalette(light);
            control_->setAutoFillBackground(true);
        } else {
            control_->setPalette(own_);
            control_->setAutoFillBackground(ownAutoFill_);
        }
    }

private:
    // The application hears of a new desktop palette first (its widgets later); one watcher
    // tells every keeper.
    class Watcher : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
                for (FaceKeeper* keeper : keepers())
                    keeper->apply();
            return false;
        }
    };
    static QList<FaceKeeper*>& keepers() {
        static QList<FaceKeeper*> all;
        return all;
    }
    static void watch(FaceKeeper* keeper) {
        static Watcher* watcher = nullptr;
        if (!watcher) {
            watcher = new Watcher;
            watcher->setParent(qApp);
            qApp->installEventFilter(watcher);
        }
        keepers().append(keeper);
    }

    QWidget* control_;
    QColor face_;
    When when_;
    QPalette own_;
    bool ownAutoFill_;
};

} // namespace detail

// The control (a window, or a label with a colour of its own) always stands on its light face:
// its design gives the face itself. Call after the control has set its own colours.
inline void keepLightFace(QWidget* control, const QColor& face = lightGrey) {
    new detail::FaceKeeper(control, face, detail::FaceKeeper::When::Always);
}

// The control takes the light face only where the desktop's palette is dark; on a light one it
// looks as it always did. Call after the control has set its own colours.
inline void lightFaceOnDarkDesktop(QWidget* control, const QColor& face = lightGrey) {
    new detail::FaceKeeper(control, face, detail::FaceKeeper::When::OnDarkDesktop);
}

} // namespace design
