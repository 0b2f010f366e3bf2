#pragma once

// The switches of the main window that CFILE.DAT keeps: the 24-hour clock with the status
// bar's clock and free-resources display, and the tool tips with their "off" item. Start-up
// restores them, with the calendar picture, from the file.

#include <QObject>

class CalendarFileSwitch;
class CalendarPicture;
class QLabel;
class StatusClock;
class ToolTipTracker;
struct FeatureContext;

class SwitchesModule : public QObject {
    Q_OBJECT
public:
    // `Label8` is the clock, `Label20` the free-resources display.
    SwitchesModule(FeatureContext& ctx, QLabel* Label8, QLabel* Label20, QObject* parent = nullptr);

    // Start-up: the picture and the switches as CFILE.DAT has them, then the clock runs. A
    // picture that does not load is skipped.
    void restore(CalendarPicture& picture);

    ToolTipTracker* toolTips() const { return tips_; }

private:
    FeatureContext& ctx_;
    ToolTipTracker* tips_ = nullptr;
    CalendarFileSwitch* tipsSwitch_ = nullptr;
    StatusClock* clock_ = nullptr;
    CalendarFileSwitch* clockSwitch_ = nullptr;
};
