#pragma once

// The month calendar: the month name and year, the 42 day buttons, the twelve month buttons,
// the four arrows and "&Today". Its commands change the planner's shown date (AppState's
// plannerDate) and say so; every caption is drawn from that date.

#include "planner/month_calendar.h"

#include <QList>
#include <QWidget>

#include <array>

struct AppState;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

class MonthCalendarView : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendarView(AppState& state, QWidget* parent = nullptr);

    // Sets the shown date to today and draws the year, month number, short month name and
    // short date captions.
    void SetCalendarMonth();
    // Rebuilds the day buttons for the shown month and year, and writes the month's name.
    void FillMonthGrid();
    // Gives the focus to the button of that day of the shown month.
    void focusDay(int day);

    // The calendar's commands.
    void showToday();           // Command1 "&Today"
    bool clickDay(int index);   // DAYs(index); false for a button that shows no day
    void clickMonth(int index); // Command3(index): month index + 1
    void advanceMonth();        // Command4
    void backMonth();           // Command5
    void advanceYear();         // Command6
    void backYear();            // Command7

    // Places the four arrows the window makes (Command4 to Command7, by name; in any order)
    // beside the month's name, and connects and enables them.
    void placeArrows(const QList<QToolButton*>& arrows);

    // The calendar's controls in the order Tab reaches them: "&Today", the arrows, the days,
    // the months.
    QList<QWidget*> readingOrder() const;

    // The index of the day button `widget` is (0 to 41), or -1 when it is none of them.
    int dayButtonIndex(const QWidget* widget) const;

signals:
    // A command is about to show a day: the planner view is to come to the front.
    void plannerViewWanted();
    // The shown date changed: the planner is to show the day's page.
    void dayChosen();

private:
    void build();
    // After a month or year move: keep the day where the month allows, focus it, show it.
    void showKeptDay();
    void drawDateCaptions();

    AppState& state_;
    QPushButton* Command1 = nullptr;
    QLabel* TextMonth = nullptr;
    QLabel* Yr = nullptr;
    QLabel* Mnth = nullptr;
    QLabel* Label3 = nullptr;
    QGridLayout* arrows_ = nullptr; // Command5, Command4 above; Command7, Command6 below
    std::array<QPushButton*, planner::MonthCalendar::buttonCount> DAYs{};
    std::array<QPushButton*, 12> Command3{};
    std::array<int, planner::MonthCalendar::buttonCount> grid_{};

    // How the captions show the date: the year without its blank when a year arrow stopped at
    // a limit; the short date's day without a blank when it was set to today.
    bool plainYear_ = false;
    bool plainShortDay_ = false;
};
