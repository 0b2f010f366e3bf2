#pragma once

// The status bar's clock `Label8` and free-memory display `Label20`, kept current by the
// 200 ms timer `Timer1`. Each label is written only when its text changes.

#include "platform/civil_date.h"
#include "shell/timer_source.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;

// The clock's text: 24-hour "17:45", or 12-hour "05:45 PM".
QString clockText(const platform::CivilDateTime& now, bool twentyFourHour);

// The share of free memory in whole percent from the text of /proc/meminfo (MemAvailable
// over MemTotal); nothing when the text lacks either.
std::optional<int> freeMemoryPercent(const QString& meminfo);
// "Free Resources:73%" (at least two digits).
QString resourcesText(int percent);

// The text of /proc/meminfo, or "" when it cannot be read.
QString readMemInfo();

class StatusClock : public QObject {
    Q_OBJECT
public:
    // `twentyfourhr`'s check mark chooses the clock's format.
    StatusClock(QLabel* Label8, QLabel* Label20, QAction* twentyfourhr, QObject* parent = nullptr);

    // Tests replace the time and the memory figures; the defaults are the program's clock
    // (platform::clock()) and /proc/meminfo.
    void setNow(std::function<platform::CivilDateTime()> now) { now_ = std::move(now); }
    void setMemInfo(std::function<QString()> meminfo) { meminfo_ = std::move(meminfo); }

    // Timer1 from another source (tests); a running timer runs on from the new one.
    void setTimers(TimerSource& timers);

    // Starts Timer1; it runs until the program ends.
    void start() { Timer1->start(); }
    // One timer event.
    void tick();

    const Timer& timer() const { return *Timer1; }

private:
    QPointer<QLabel> Label8, Label20;
    QPointer<QAction> twentyfourhr;
    std::unique_ptr<Timer> Timer1;
    std::function<platform::CivilDateTime()> now_;
    std::function<QString()> meminfo_;
};
