/*
 * Keeps a checkable action and one YES/NO key of a profile file in step. Clicks on the item,
 * toggle() and left-button releases on a chosen widget all end in the action's triggered signal,
 * whose handler writes the key and then emits switched. restore() bypasses that signal, so it
 * announces the state without writing.
 */
#include "shell/calendar_file_switch.h"

#include "platform/profile_store.h"

#include <QAction>
#include <QMouseEvent>
#include <QWidget>

CalendarFileSwitch::CalendarFileSwitch(QAction* item, platform::ProfileStore& store,
                                       QString calendarFile, QString section, QString key,
                                       QObject* parent)
    : QObject(parent), item_(item), store_(store), file_(std::move(calendarFile)),
      section_(std::move(section)), key_(std::move(key)) {
    item->setCheckable(true);
    item->setEnabled(true);
    // A checkable item has inverted its mark by the time it reports the click.
    connect(item, &QAction::triggered, this, [this](bool checked) {
        // The constructor's store parameter hides the method of that name, hence this->. Writing
        // comes first, so writeFailed is emitted before switched.
        this->store(checked);
        emit switched(checked);
    });
}

CalendarFileSwitch* CalendarFileSwitch::clockFormat(QAction* twentyfourhr,
                                                    platform::ProfileStore& store,
                                                    const QString& calendarFile, QObject* parent) {
    return new CalendarFileSwitch(twentyfourhr, store, calendarFile, QStringLiteral("Clock"),
                                  QStringLiteral("24hr"), parent);
}

CalendarFileSwitch* CalendarFileSwitch::toolTipsOff(QAction* offmnu, platform::ProfileStore& store,
                                                    const QString& calendarFile, QObject* parent) {
    return new CalendarFileSwitch(offmnu, store, calendarFile, QStringLiteral("Tips"),
                                  QStringLiteral("Off"), parent);
}

void CalendarFileSwitch::restore(bool checked) {
    if (!item_)
        return;
    // setChecked() does not emit triggered, so nothing is written; switched follows even if the
    // mark was already right.
    item_->setChecked(checked);
    emit switched(checked);
}

void CalendarFileSwitch::toggle() {
    if (item_)
        item_->trigger();
}

bool CalendarFileSwitch::isOn() const {
    return item_ && item_->isChecked();
}

void CalendarFileSwitch::store(bool on) {
    if (!store_.writeString(file_, section_, key_,
                            on ? QStringLiteral("YES") : QStringLiteral("NO")))
        emit writeFailed(store_.lastError());
}

// Only the latest control counts: a second call replaces clickable_, and the filter ignores
// releases from the earlier widget.
void CalendarFileSwitch::toggleOnClickOf(QWidget* control) {
    clickable_ = control;
    control->installEventFilter(this);
}

bool CalendarFileSwitch::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the widget's own destruction sends events here too.
    if (event->type() == QEvent::MouseButtonRelease && watched == clickable_.data() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        toggle();
    // The release is not consumed, so the widget still handles it.
    return false;
}
