// The planner's tools in the main window.

#include "shell/planner_tools_module.h"

#include "books/entries/pim_view.h"
#include "books/printing/print_commands.h"
#include "core/job_table.h"
#include "core/print_frame.h"
#include "planner/alarm_form.h"
#include "planner/alarm_timer.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_page_print.h"
#include "planner/planner_view.h"
#include "planner/purge_command.h"
#include "planner/quick_entries.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "shell/feature_context.h"
#include "shell/font_dialog.h"
#include "shell/menu_table.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>

#include <utility>

// Connects the menu items and buttons to their actions and starts the alarm timer. Several lambdas
// keep a reference to ctx, so the context has to outlive this module and its connections.
PlannerToolsModule::PlannerToolsModule(FeatureContext& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx) {
    // The quick entries name the entry selected in the entry list.
    using planner::QuickEntry;
    constexpr std::pair<MenuItem, QuickEntry> quickEntries[] = {
        {MenuItem::schedmnu, QuickEntry::ScheduleMeeting},
        {MenuItem::meetmnu, QuickEntry::Meeting},
        {MenuItem::Callmnu, QuickEntry::Call},
        {MenuItem::lunchmnu, QuickEntry::Lunch},
        {MenuItem::dinmnu, QuickEntry::Dinner},
        {MenuItem::aptmnu, QuickEntry::Appointment},
        {MenuItem::vismnu, QuickEntry::Visit},
        {MenuItem::gomnu, QuickEntry::Go},
        {MenuItem::othmnu, QuickEntry::Other},
    };
    // The entry is copied into each lambda, because the loop variable is gone by the time an item
    // is chosen.
    for (const auto& [item, entry] : quickEntries)
        ctx.menus.on(item, this, [&ctx, entry = entry] {
            // The selection is read when the item is chosen, not when it is connected, so it is
            // the entry selected at that moment.
            ctx.planner.addQuickEntry(entry, ctx.pim.selectedEntry());
        });
    // A QPointer turns null when the action is deleted, and the function below then answers false
    // instead of reading a dead object. The tick is read afresh at each call, so no signal is
    // needed when it changes.
    const QPointer<QAction> clock24 = ctx.menus.action(MenuItem::twentyfourhr);
    ctx.planner.setTwentyFourHourClock([clock24] { return clock24 && clock24->isChecked(); });
    ctx.menus.on(MenuItem::InsTimesmnu, &ctx.planner, &PlannerView::InsertTimes);

    ctx.menus.on(MenuItem::purgemnu, this, &PlannerToolsModule::purgeOldDays);

    ctx.menus.on(MenuItem::prntcal, this, &PlannerToolsModule::printPlannerPage);

    ctx.menus.on(MenuItem::alset, this, &PlannerToolsModule::showAlarms);
    ctx.buttons.on(ToolButtonId::TButton25, this, &PlannerToolsModule::showAlarms);
    // Timer3 runs from the start of the program to its end.
    alarmTimer_ = new planner::AlarmTimer(ctx.store, ctx.state.folders, nullptr, this);
    connect(alarmTimer_, &planner::AlarmTimer::failed, this, [&ctx](const QString& why) {
        ctx.status.setText(QStringLiteral("The alarms could not be checked."));
        platform::messageBox(QStringLiteral("The alarms could not be checked.\r") + why,
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(),
                             &ctx.window);
    });
    // Started after the failure handler is connected, so that a failure reported during the start
    // is shown as well.
    alarmTimer_->start();
}

void PlannerToolsModule::purgeOldDays() {
    planner::PurgeCommandHooks hooks;
    hooks.showToday = [this] { ctx_.planner.calendar()->showToday(); };
    // The purge runs inside the click: the status line is drawn at once.
    hooks.setStatus = [this](const QString& text) { ctx_.status.setTextNow(text); };
    // Today is read from the platform clock at the moment of the call, so a program left running
    // past midnight purges by the new date.
    planner::purgeBeforeToday(&ctx_.window, ctx_.store, ctx_.state.folders,
                              platform::clock().today(), hooks);
}

void PlannerToolsModule::printPlannerPage() {
    // Asks before the printer is fetched, so a refused job shows its reason in the status line and
    // touches nothing else.
    if (const core::Answer answer = ctx_.jobs.ask(core::Job::PrintJob); !answer.allowed()) {
        ctx_.status.setText(answer.text);
        return;
    }
    // The shared pointer is held to the end of the method, which keeps the printer alive while env
    // works with *p.
    const std::shared_ptr<platform::Printer> p = ctx_.printer.get();
    if (!p)
        return;
    // The event hook lets all events through, user input included, so whenever the print code
    // calls it, other commands can run before this method returns.
    core::PrintEnvironment env{ctx_.state,
                               ctx_.store,
                               *p,
                               [this](const QString& text) { ctx_.status.setText(text); },
                               [this](bool shown) { ctx_.status.showPrinterIcon(shown); },
                               [] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
                               platform::clock().today()};
    const QPlainTextEdit* box = ctx_.planner.pageText();
    const FontChoice shown = FontChooser::of(box);
    planner::PlannerPage page;
    page.text = ctx_.planner.plannerText();
    page.fontName = shown.family;
    // pointSizeF keeps fractions, so 10.5 points is passed on as 10.5. Qt returns -1 for a font
    // sized in pixels, and then the size from FontChooser is used.
    page.fontSize = box->font().pointSizeF() > 0 ? box->font().pointSizeF() : shown.pointSize;
    page.colour = shown.colour;
    const core::PrintOutcome outcome = planner::PrintPlannerPage(env, page);
    // The job can still be refused after the question above was answered with yes. The status line
    // then names the reason, and no message box follows.
    if (outcome.result == core::JobResult::Refused) {
        ctx_.status.setText(ctx_.jobs.refusalBy(core::Job::PrintJob));
        return;
    }
    // All messages go into one box with a blank line between them; the warning icon is kept for a
    // failed job, and other outcomes show as information.
    if (!outcome.messages.isEmpty())
        platform::messageBox(outcome.messages.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                             outcome.result == core::JobResult::Failed
                                 ? platform::Icon::Exclamation
                                 : platform::Icon::Information,
                             QString(), &ctx_.window);
}

// Keeps to one alarm dialog: while it exists, a further call brings it forward. The QPointer
// becomes null when the dialog is deleted, so the next call makes a new one.
void PlannerToolsModule::showAlarms() {
    if (alarmDialog_) {
        alarmDialog_->raise();
        alarmDialog_->activateWindow();
        return;
    }
    alarmDialog_ = new planner::AlarmForm(ctx_.store, ctx_.state.folders, nullptr, &ctx_.window);
    alarmDialog_->show();
}
