#pragma once

// The planner of the main window: the planner page and the month calendar.

#include <QObject>

struct WindowContext;

class PlannerController : public QObject {
    Q_OBJECT
public:
    explicit PlannerController(WindowContext& context, QObject* parent = nullptr);

    // Shows today's planner page in Text1.
    void loadTodaysPage();
    // Sets the month shown from the calendar labels, and fills the day buttons.
    void SetCalendarMonth();
    void FillMonthGrid();
    // Opens the window with the events of today.
    void showEventsForToday();

private:
    WindowContext& context_;
};
