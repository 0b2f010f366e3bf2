#pragma once

// Form2, "Week at a Glance...": seven days side by side from the planner's day on, moved a
// day back or forward by "<< Day" and ">> Day", and printed in two sizes. It does not follow
// the planner: a day chosen there shows here once the view is opened again.

#include "planner/print_surface.h"
#include "planner/week_view.h"
#include "platform/folders.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QToolButton;

namespace platform {
class ProfileStore;
}

namespace planner {

class ContextHelp;

class WeekViewForm : public QWidget {
    Q_OBJECT
public:
    // Shows the seven days from `first` (the planner's day) on.
    WeekViewForm(platform::ProfileStore& store, platform::Folders folders,
                 platform::CivilDate first, QWidget* parent = nullptr);

    // Where the printouts go; without one, printing says that no printer can be opened.
    void setPrinter(PrintSurfaceFactory printer) { printer_ = std::move(printer); }

    const WeekView::Days& days() const { return days_; }

    void backDay();    // Command2 "<< Day"
    void forwardDay(); // Command3 ">> Day"
    void printWeek();  // TButton1

private:
    void showFrom(const platform::CivilDate& first);

    platform::ProfileStore& store_;
    platform::Folders folders_;
    PrintSurfaceFactory printer_;
    WeekView::Days days_{};

    std::array<QLabel*, WeekView::dayCount> captions_{}; // Label8 .. Label14
    std::array<QLabel*, WeekView::dayCount> weekdays_{}; // Label15(0) .. Label15(6)
    std::array<QLabel*, WeekView::dayCount> texts_{};    // Label1 .. Label7
    ContextHelp* help_ = nullptr;
};

} // namespace planner
