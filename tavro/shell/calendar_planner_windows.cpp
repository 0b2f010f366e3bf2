// The planner's own windows in the main window: the week view, the Jubilora events, the
// events of today (also the last step of start-up) and the task list, each open at most once,
// printing on the program's printer.

#include "planner/events_today_form.h"
#include "planner/jubilora_form.h"
#include "planner/planner_view.h"
#include "planner/printer_surface.h"
#include "planner/task_list_form.h"
#include "planner/week_view_form.h"
#include "platform/message_box.h"
#include "shell/calendar_window.h"
#include "shell/control_drag.h"

namespace {

// Brings an open window to the front; false when there is none.
template <typename W> bool raiseOpen(const QPointer<W>& window) {
    if (!window)
        return false;
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace

void Calendar::connectPlannerWindows() {
    menus_.on(MenuItem::Weekview, this, &Calendar::showWeekView);
    buttons_.on(ToolButtonId::TButton29, this, &Calendar::showWeekView);
    menus_.on(MenuItem::evmnu, this, &Calendar::showJubilora);
    buttons_.on(ToolButtonId::TButton33, this, &Calendar::showJubilora);
    menus_.on(MenuItem::TaskList, this, &Calendar::showTaskList);
    buttons_.on(ToolButtonId::TButton28, this, &Calendar::showTaskList);
    connect(planner_, &PlannerView::eventsForTodayWanted, this, &Calendar::showEventsForToday);
}

planner::PrintSurfaceFactory Calendar::plannerPrinter(const QString& jobName) {
    return planner::printerSurfaces([this] { return printer(); }, jobName,
                                    [this](const QString& message) {
                                        // Where the PDF file of a printout went.
                                        platform::messageBox(message, platform::Buttons::Ok,
                                                             platform::Icon::Information, QString(),
                                                             this);
                                    });
}

void Calendar::showWeekView() {
    if (raiseOpen(weekView_))
        return;
    const PlannerDate& d = state_.plannerDate;
    weekView_ = new planner::Form2(store_, state_.folders,
                                   platform::CivilDate{d.year, d.month, d.day}, this);
    weekView_->setPrinter(plannerPrinter(QStringLiteral("the week view")));
    weekView_->show();
}

void Calendar::showJubilora() {
    if (raiseOpen(jubilora_))
        return;
    jubilora_ = new planner::Form7(store_, state_.folders, this);
    connect(jubilora_, &planner::Form7::showEventsRequested, this, &Calendar::showEventsForToday);
    jubilora_->show();
}

void Calendar::showEventsForToday() {
    if (raiseOpen(eventsForToday_))
        return;
    planner::ShownPage shown;
    shown.date = [this] {
        const PlannerDate& d = state_.plannerDate;
        return platform::CivilDate{d.year, d.month, d.day};
    };
    shown.text = [this] { return planner_->plannerText(); };
    shown.setText = [this](const QString& page) { planner_->setPlannerText(page); };
    eventsForToday_ = new planner::Form8(store_, state_.folders, std::move(shown), this);
    eventsForToday_->setPrinter(plannerPrinter(QStringLiteral("the events of the day")));
    connect(eventsForToday_, &planner::Form8::jubiloraRequested, this, &Calendar::showJubilora);
    eventsForToday_->show();
}

void Calendar::showTaskList() {
    if (raiseOpen(taskList_))
        return;
    taskList_ = new planner::Form3(store_, state_.folders, this);
    taskList_->setPrinter(plannerPrinter(QStringLiteral("the task list")));
    // A task is dragged onto the editor.
    drag_->addSource(taskList_->dragSource());
    taskList_->show();
}
