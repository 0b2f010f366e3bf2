// The planner's tools in the main window: the quick entries of the pop-up menu, the inserted
// times, the purge of old days, the printed planner page, and the alarms with their timer.

#include "books/pim_view.h"
#include "books/print_commands.h"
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
#include "shell/calendar_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <utility>

// Connects the menu items and buttons to their handlers. These read the selected entry, the page
// and the clock setting when they run, not now, so the views must outlive the connections.
void Calendar::connectPlannerTools() {
    // The quick entries name the entry selected in the entry list.
    using planner::QuickEntry;
    // Each menu item is paired with the quick entry it writes; an item left out of this table gets
    // no handler here.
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
    // The init-capture copies the entry's kind into each handler, as the loop variable is gone by
    // the time of the click.
    for (const auto& [item, entry] : quickEntries)
        menus_.on(item, this,
                  [this, entry = entry] { planner_->addQuickEntry(entry, pim_->selectedEntry()); });
    // The planner keeps this function and asks it at each use. Through the QPointer it answers
    // false, the twelve-hour clock, once the action has been destroyed.
    const QPointer<QAction> clock24 = menus_.action(MenuItem::twentyfourhr);
    planner_->setTwentyFourHourClock([clock24] { return clock24 && clock24->isChecked(); });
    menus_.on(MenuItem::InsTimesmnu, planner_, &PlannerView::InsertTimes);

    menus_.on(MenuItem::purgemnu, this, &Calendar::purgeOldDays);

    menus_.on(MenuItem::prntcal, this, &Calendar::printPlannerPage);
    // The print button picks its action by the view shown, so it gets a callback to the method
    // that the menu item runs directly.
    setPlannerPagePrint([this] { printPlannerPage(); });

    menus_.on(MenuItem::alset, this, &Calendar::showAlarms);
    buttons_.on(ToolButtonId::TButton25, this, &Calendar::showAlarms);
    // Timer3 runs from the start of the program to its end.
    alarmTimer_ = new planner::AlarmTimer(store_, state_.folders, nullptr, this);
    connect(alarmTimer_, &planner::AlarmTimer::failed, this, [this](const QString& why) {
        setStatus(QStringLiteral("The alarms could not be checked."));
        platform::messageBox(QStringLiteral("The alarms could not be checked.\r") + why,
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
    });
    // Started after the connection above, so that a failure reported from within start() still
    // reaches the user.
    alarmTimer_->start();
}

// The hooks let the purge move the calendar to today and report progress without knowing the
// window.
void Calendar::purgeOldDays() {
    planner::PurgeCommandHooks hooks;
    hooks.showToday = [this] { planner_->calendar()->showToday(); };
    hooks.setStatus = [this](const QString& text) {
        setStatus(text);
        // The purge runs inside the click: the status line is drawn at once.
        Label5->repaint();
    };
    planner::purgeBeforeToday(this, store_, state_.folders, platform::clock().today(), hooks);
}

void Calendar::printPlannerPage() {
    // The job table is asked before a printer is fetched, so a refusal costs nothing and its text
    // goes to the status line.
    if (const core::Answer answer = core::jobs().ask(core::Job::PrintJob); !answer.allowed()) {
        setStatus(answer.text);
        return;
    }
    // env below holds a plain reference to the printer. This shared pointer keeps it alive for the
    // whole job, even when events handled during printing replace the window's own.
    const std::shared_ptr<platform::Printer> p = printer();
    if (!p)
        return;
    // The values are matched to the fields by position, so their order must follow the struct. The
    // processEvents callback lets clicks, such as one on the printer icon, arrive while the job
    // runs.
    core::PrintEnvironment env{state_,
                               store_,
                               *p,
                               [this](const QString& text) { setStatus(text); },
                               [this](bool shown) { Image8->setVisible(shown); },
                               [] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
                               platform::clock().today()};
    const QPlainTextEdit* box = planner_->pageText();
    const FontChoice shown = FontChooser::of(box);
    planner::PlannerPage page;
    page.text = planner_->plannerText();
    page.fontName = shown.family;
    // pointSizeF() is -1 for a font whose size was set in pixels; the size from FontChooser is
    // used then.
    page.fontSize = box->font().pointSizeF() > 0 ? box->font().pointSizeF() : shown.pointSize;
    page.colour = shown.colour;
    const core::PrintOutcome outcome = planner::PrintPlannerPage(env, page);
    // The job can still be refused after the question above was answered with yes, so the outcome
    // is checked as well.
    if (outcome.result == core::JobResult::Refused) {
        setStatus(core::jobs().refusalBy(core::Job::PrintJob));
        return;
    }
    // Messages share one box, parted by blank lines; only a failed job gets the exclamation icon.
    if (!outcome.messages.isEmpty())
        platform::messageBox(outcome.messages.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                             outcome.result == core::JobResult::Failed
                                 ? platform::Icon::Exclamation
                                 : platform::Icon::Information,
                             QString(), this);
}

// Menu item and button share one dialog: an open one comes to the front and keeps what was typed
// in it.
void Calendar::showAlarms() {
    if (alarmDialog_) {
        alarmDialog_->raise();
        alarmDialog_->activateWindow();
        return;
    }
    alarmDialog_ = new planner::Alarm(store_, state_.folders, nullptr, this);
    alarmDialog_->show();
}
