// The planner's own windows in the main window.

#include "shell/planner_windows_module.h"

#include "planner/events_today_form.h"
#include "planner/jubilora_form.h"
#include "planner/planner_view.h"
#include "planner/printer_surface.h"
#include "planner/task_list_form.h"
#include "planner/week_view_form.h"
#include "platform/message_box.h"
#include "shell/control_drag.h"
#include "shell/feature_context.h"
#include "shell/menu_table.h"

#include <QMainWindow>

namespace {

// Brings an open window to the front; false when there is none.
template <typename W> bool raiseOpen(const QPointer<W>& window) {
    // The pointer is null before the first opening and again once the window has been deleted, so
    // in both cases the caller goes on to make a new one.
    if (!window)
        return false;
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace

// Menu item and tool button lead to the same method, so a window opens the same way from either.
// The planner view can ask for the events window too, through its signal.
PlannerWindowsModule::PlannerWindowsModule(FeatureContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    ctx.menus.on(MenuItem::Weekview, this, &PlannerWindowsModule::showWeekView);
    ctx.buttons.on(ToolButtonId::TButton29, this, &PlannerWindowsModule::showWeekView);
    ctx.menus.on(MenuItem::evmnu, this, &PlannerWindowsModule::showJubilora);
    ctx.buttons.on(ToolButtonId::TButton33, this, &PlannerWindowsModule::showJubilora);
    ctx.menus.on(MenuItem::TaskList, this, &PlannerWindowsModule::showTaskList);
    ctx.buttons.on(ToolButtonId::TButton28, this, &PlannerWindowsModule::showTaskList);
    connect(&ctx.planner, &PlannerView::eventsForTodayWanted, this,
            &PlannerWindowsModule::showEventsForToday);
}

// Null until the task list has been opened and again after it is deleted, so callers have to test
// the result.
planner::TaskListForm* PlannerWindowsModule::taskList() const {
    return taskList_;
}

// The printer is fetched when the factory calls the lambda, not when the window is made. Both
// lambdas hold this module's pointer, so the factory must not be used after the module is gone.
planner::PrintSurfaceFactory PlannerWindowsModule::plannerPrinter(const QString& jobName) {
    return planner::printerSurfaces([this] { return ctx_.printer.get(); }, jobName,
                                    [this](const QString& message) {
                                        // Where the PDF file of a printout went.
                                        platform::messageBox(message, platform::Buttons::Ok,
                                                             platform::Icon::Information, QString(),
                                                             &ctx_.window);
                                    });
}

void PlannerWindowsModule::showWeekView() {
    if (raiseOpen(weekView_))
        return;
    // The date is read once, when the window is made. A week view that is already open is only
    // raised above and gets no new date from here.
    const PlannerDate& d = ctx_.state.plannerDate;
    weekView_ = new planner::WeekViewForm(
        ctx_.store, ctx_.state.folders, platform::CivilDate{d.year, d.month, d.day}, &ctx_.window);
    weekView_->setPrinter(plannerPrinter(QStringLiteral("the week view")));
    weekView_->show();
}

void PlannerWindowsModule::showJubilora() {
    if (raiseOpen(jubilora_))
        return;
    jubilora_ = new planner::JubiloraForm(ctx_.store, ctx_.state.folders, &ctx_.window);
    // This window and the events window can each ask for the other. That cannot pile up windows,
    // because both methods raise an existing one first.
    connect(jubilora_, &planner::JubiloraForm::showEventsRequested, this,
            &PlannerWindowsModule::showEventsForToday);
    jubilora_->show();
}

void PlannerWindowsModule::showEventsForToday() {
    if (raiseOpen(eventsForToday_))
        return;
    planner::ShownPage shown;
    // The page is handed over as functions, not values, so the form reads the planner's date and
    // text as they are at each call and can write the text back.
    shown.date = [this] {
        const PlannerDate& d = ctx_.state.plannerDate;
        return platform::CivilDate{d.year, d.month, d.day};
    };
    shown.text = [this] { return ctx_.planner.plannerText(); };
    shown.setText = [this](const QString& page) { ctx_.planner.setPlannerText(page); };
    // The functions are moved into the form, so shown must be filled completely before this line
    // and not used after it.
    eventsForToday_ = new planner::EventsTodayForm(ctx_.store, ctx_.state.folders, std::move(shown),
                                                   &ctx_.window);
    eventsForToday_->setPrinter(plannerPrinter(QStringLiteral("the events of the day")));
    connect(eventsForToday_, &planner::EventsTodayForm::jubiloraRequested, this,
            &PlannerWindowsModule::showJubilora);
    eventsForToday_->show();
}

void PlannerWindowsModule::showTaskList() {
    if (raiseOpen(taskList_))
        return;
    taskList_ = new planner::TaskListForm(ctx_.store, ctx_.state.folders, &ctx_.window);
    taskList_->setPrinter(plannerPrinter(QStringLiteral("the task list")));
    // A task is dragged onto the editor.
    ctx_.drag.addSource(taskList_->dragSource());
    taskList_->show();
}
