#pragma once

// A check-mark menu item whose state is kept in CFILE.DAT as "YES" (checked) or "NO": the
// 24-hour clock ([Clock] 24hr) and the tool-tip switch ([Tips] Off). A click inverts the
// check mark and writes the key at once; start-up restores the mark without writing.

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;

namespace platform {
class ProfileStore;
}

class CalendarFileSwitch : public QObject {
    Q_OBJECT
public:
    CalendarFileSwitch(QAction* item, platform::ProfileStore& store, QString calendarFile,
                       QString section, QString key, QObject* parent = nullptr);

    // `twentyfourhr`: checked = 24-hour clock.
    static CalendarFileSwitch* clockFormat(QAction* twentyfourhr, platform::ProfileStore& store,
                                           const QString& calendarFile, QObject* parent);
    // `offmnu`: checked = tool tips off.
    static CalendarFileSwitch* toolTipsOff(QAction* offmnu, platform::ProfileStore& store,
                                           const QString& calendarFile, QObject* parent);

    // Sets the check mark as start-up read it; writes nothing.
    void restore(bool checked);
    // What a click on the item does.
    void toggle();
    // A left click on `control` does the same (the clock label).
    void toggleOnClickOf(QWidget* control);
    bool isOn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The check mark changed, by a click or by restore().
    void switched(bool on);
    // The key could not be written; the check mark stays as clicked.
    void writeFailed(const QString& error);

private:
    void store(bool on);

    QPointer<QAction> item_;
    QPointer<QWidget> clickable_;
    platform::ProfileStore& store_;
    QString file_, section_, key_;
};
