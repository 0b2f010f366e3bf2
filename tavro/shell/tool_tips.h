#pragma once

// Tool tips of the main window's buttons: the small yellow tip window `frmHelp` beside the
// pointer, placed by fixed rules, and the tracker that decides when it shows.
//
// The tracker follows the pointer through the buttons' own enter, leave and move events, so
// nothing runs while the pointer rests: a tip appears once the pointer has rested on a button
// for 800 ms, moves at once from one button to the next, and hides when the pointer leaves
// the buttons or the main window stops being the active window (its own dialogs included).

#include "shell/timer_source.h"

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>

// The tip texts of the buttons that show one, by control name.
struct TipRow {
    const char* name;
    const char* tip;
};
std::span<const TipRow> toolTipTable();

// Where the tip's top-left corner goes for the pointer at `pointer` (pixels from the top-left
// of the pointer's screen) and a tip of `textLength` characters. The rules were made for the
// tip to stay on a 640 x 480 screen: below the pointer in the upper part, above it lower
// down, and further left towards the right edge.
QPoint tipTopLeft(QPoint pointer, qsizetype textLength);

// The tip window's size around a label of `labelSize`.
QSize tipWindowSize(QSize labelSize);

// Texts of more than this many characters wrap inside a fixed width.
inline constexpr int tipWrapLength = 40;
inline constexpr int tipWrapWidth = 219; // pixels (3285 twips)

// The tip window: no title bar, above every window, never active, and transparent to the
// pointer, so a tip placed over the pointer does not take it from the button below.
class TipWindow : public QWidget {
    Q_OBJECT
public:
    explicit TipWindow(QWidget* parent = nullptr);

    // Shows `text` beside the global pointer position `pointer`; an empty text or "`" hides
    // the tip.
    void ShowToolTip(const QString& text, QPoint pointer);
    QString text() const { return Label1->text(); }

private:
    QLabel* Label1 = nullptr;
};

class ToolTipTracker : public QObject {
    Q_OBJECT
public:
    // Tracks the buttons of `window` that have a tip (found by name when attach() runs).
    explicit ToolTipTracker(QWidget* window, QObject* parent = nullptr);

    // Watches every button of the tip table that `window` holds now; call once the window's
    // controls are made. Qt's own tool tips of these buttons are kept from showing.
    void attach();
    // Watches one more control with this tip.
    void watch(QWidget* control, const QString& tip);

    // The tool-tip switch: off hides the tip and stops the tracking.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    TipWindow* tipWindow() const { return frmHelp; }
    // The pointer position (global); tests replace it.
    void setPointerSource(std::function<QPoint()> source) { pointer_ = std::move(source); }
    // The timers of the rest and the leave (the event loop's unless a test gives its own);
    // replacing them forgets a rest or leave under way.
    void setTimers(TimerSource& timers);

    static constexpr int restInterval = 800; // ms the pointer rests before a tip shows

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void entered(QWidget* control);
    void left(QWidget* control);
    void showTipFor(QWidget* control);
    void hideTip();
    bool windowActive() const;

    QPointer<QWidget> window_;
    TipWindow* frmHelp = nullptr;
    QHash<QWidget*, QString> tips_;
    QPointer<QWidget> pointed_; // the button under the pointer, if any
    bool overButtons_ = false;  // a tip was shown for the button just left
    bool enabled_ = true;
    std::unique_ptr<Timer> rest_;  // the pointer's rest on a button
    std::unique_ptr<Timer> leave_; // the pointer has left the buttons, unless it entered another
    std::function<QPoint()> pointer_;
};
