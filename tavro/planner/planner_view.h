#pragma once

// The Planner view: the page of the shown day in Text1, stored in its day file on every change,
// under the long date; and the month calendar that chooses the day. The view builds both; the
// window places the calendar beside the views. Both read the shown date from AppState.

#include "planner/quick_entries.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

struct AppState;
class MonthCalendarView;
class QLabel;
class QPlainTextEdit;

namespace platform {
class ProfileStore;
}

class PlannerView : public QWidget {
    Q_OBJECT
public:
    PlannerView(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);

    // The month calendar, for the window to place.
    MonthCalendarView* calendar() const { return calendar_; }

    // The page's text box, Text1 (the font command sets its font).
    QPlainTextEdit* pageText() const { return Text1; }

    // Start-up: the shown date becomes today and today's page is shown in Text1 ("Today's
    // Events:" when today has none).
    void loadTodaysPage();
    // Opens the window with the events of today.
    void showEventsForToday();

    // The planner page in CR LF lines. Setting a text that differs from the page shown
    // stores it before returning.
    QString plannerText() const { return page_; }
    void setPlannerText(const QString& page);

    // Shows the page of the shown date ("Events of the Day:" when it has none), and adds the
    // time slots to an empty page when the settings ask for them.
    void ShowPlannerDay();
    // The day file of the shown date.
    QString DayFilePath() const;
    // Appends the time slots of the settings to the page, in the 24-hour form while the
    // clock switch says so.
    void InsertTimes();
    // Where InsertTimes reads the "&24 Hour Clock" switch (the menu item's check mark).
    void setTwentyFourHourClock(std::function<bool()> checked) {
        twentyFourHour_ = std::move(checked);
    }
    // Appends a quick entry naming the address-book entry `entryName` of the current letter
    // file (an empty name: the item's prefix alone).
    void addQuickEntry(planner::QuickEntry entry, const QString& entryName);

    // The planner text box's font and text colour, which the printed page uses.
    QFont textFont() const;
    QColor textColour() const;

signals:
    // The calendar is to show a day: the planner view is to come to the front.
    void plannerViewWanted();
    // The window with the events of today is to open (the last step of start-up).
    void eventsForTodayWanted();
    // A text for the status line.
    void statusChanged(const QString& text);

private:
    void build();
    void text1Changed();
    void storePage();
    void drawLongDate();

    AppState& state_;
    platform::ProfileStore& store_;
    MonthCalendarView* calendar_ = nullptr;
    QLabel* Label1 = nullptr; // the long date of the shown day
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPlainTextEdit* Text1 = nullptr;

    QString page_;      // the page, CR LF lines
    QString shownText_; // Text1's text as last seen (the widget's own LF lines)
    bool assigning_ = false;
    // Pages whose last store failed, by day file: shown again instead of the file's text when
    // their day comes back, so that nothing typed is lost while the disk refuses.
    QHash<QString, QString> unsaved_;
    // A failure has been told; it is told again only after a store has succeeded.
    bool failureTold_ = false;
    std::function<bool()> twentyFourHour_;
};
