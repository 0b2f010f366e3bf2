/*
 * Turns the print commands into jobs. A request sets a flag in the application state and shows the
 * print style dialog; the dialog's print button then runs every pending request for each chosen
 * book, and its cancel clears them all. Jobs yield to the message loop while they run, so each
 * command first asks the job table whether it may start. The outcomes are collected, shown to the
 * user in a single message box, and then announced by a signal.
 */
#include "books/printing/print_commands.h"

#include "books/printing/complete_report.h"
#include "books/printing/entry_printout.h"
#include "books/printing/phone_listing.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/printer.h"

#include <QCoreApplication>

using books::JobResult;
using books::PrintOutcome;

PrintCommands::PrintCommands(AppState& state, platform::ProfileStore& store, Wiring wiring,
                             QObject* parent)
    : QObject(parent), state_(state), store_(store), wiring_(std::move(wiring)) {
    // The default lets user input through in the middle of a job, so a command can arrive while
    // another is printing.
    if (!wiring_.yield)
        wiring_.yield = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    if (!wiring_.today)
        wiring_.today = [] { return platform::clock().today(); };
}

PrintCommands::~PrintCommands() {
    // The dialog may have a parent widget that deletes it first; the QPointer is null then, and
    // deleting null does nothing.
    delete dialog_.data();
}

PrintStyleDialog* PrintCommands::dialog() {
    if (!dialog_) {
        dialog_ = new PrintStyleDialog(wiring_.parent);
        connect(dialog_, &PrintStyleDialog::printClicked, this, &PrintCommands::runRequested);
        connect(dialog_, &PrintStyleDialog::cancelClicked, this, &PrintCommands::cancelRequested);
    }
    return dialog_;
}

// Returns true when the command must not go on; the reason is then already in the status line.
bool PrintCommands::refuseWhileBusy(core::Job job) {
    const core::Answer answer = core::jobs().ask(job);
    if (answer.allowed())
        return false;
    if (wiring_.setStatus)
        wiring_.setStatus(answer.text);
    return true;
}

void PrintCommands::requestReport() {
    if (refuseWhileBusy())
        return;
    // Flags add up: a listing requested before this report stays pending, and one "&Print" runs
    // both.
    state_.ReportPrintRequested = true;
    dialog()->showDialog();
}

void PrintCommands::requestListing() {
    if (refuseWhileBusy())
        return;
    state_.ListingPrintRequested = true;
    dialog()->showDialog();
}

void PrintCommands::requestMergePrint() {
    if (refuseWhileBusy(core::Job::MergePrint))
        return;
    PrintStyleDialog* d = dialog();
    d->ensureLoaded(); // centred at its designed size, then made smaller
    d->setSizeTwips(PrintStyleDialog::mergeWidth, PrintStyleDialog::mergeHeight);
    state_.MergePrintRequested = true;
    d->showDialog();
}

void PrintCommands::cancelRequested() {
    state_.MergePrintRequested = false;
    state_.ListingPrintRequested = false;
    state_.ReportPrintRequested = false;
    dialog()->unload();
}

void PrintCommands::clickPrinterIcon() {
    core::jobs().cancelRunning();
}

books::PrintEnvironment PrintCommands::environment(platform::Printer& printer) {
    // The date is read once per environment, so all page headers of a job agree even when it runs
    // past midnight.
    return books::PrintEnvironment{
        state_,        store_,         printer, wiring_.setStatus, wiring_.showPrinterIcon,
        wiring_.yield, wiring_.today()};
}

PrintOutcome PrintCommands::runReport(int book, books::PrintStyle style) {
    // This shared pointer keeps the printer alive for the whole job, as the environment is built
    // on a plain reference to it.
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env = environment(*printer);
    const books::ListFont font = wiring_.listFont ? wiring_.listFont() : books::ListFont();
    return books::PrintCompleteReport(env, book, style, font);
}

PrintOutcome PrintCommands::runListing(int book, books::PrintStyle style) {
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env = environment(*printer);
    books::ListFont font = wiring_.listFont ? wiring_.listFont() : books::ListFont();
    const double before = font.size;
    PrintOutcome outcome = books::PrintPhoneListing(env, book, style, font);
    // The listing works on a copy of the font, so a lowered size has to be handed back: from 14
    // the setter gets 12, and from 10 it is not called.
    if (font.size != before && wiring_.setListFontSize)
        wiring_.setListFontSize(font.size);
    return outcome;
}

void PrintCommands::runRequested(const PrintStyleDialog::Choices& choices) {
    outcomes_.clear();
    // A refusal also drops the pending requests, so they do not start by themselves later, and it
    // still emits jobsFinished.
    if (const core::Answer answer = core::jobs().ask(core::Job::PrintJob); !answer.allowed()) {
        // A "&Print" that comes through a yield point of a running job.
        state_.MergePrintRequested = false;
        state_.ListingPrintRequested = false;
        state_.ReportPrintRequested = false;
        if (wiring_.setStatus)
            wiring_.setStatus(answer.text);
        emit jobsFinished();
        return;
    }
    // The jobs print the chosen books without switching the book the window shows, so the
    // current book stays as it is for whatever runs at a yield point.
    state_.SavedBook = state_.CurrentBook;
    const QList<int> chosen = PrintStyleDialog::booksOf(choices.books);
    bool stopped = false;
    // Runs one kind of job for each chosen book. `stopped` lies outside, so a listing cancelled on
    // book 1 skips book 2 and the whole report after it. A failed job does not stop the others.
    const auto run = [&](auto&& job) {
        for (int book : chosen) {
            if (stopped)
                return;
            const PrintOutcome outcome = job(book);
            outcomes_.append(outcome);
            // A cancel or a refusal stops the rest of this "&Print" too.
            stopped =
                outcome.result == JobResult::Cancelled || outcome.result == JobResult::Refused;
            if (outcome.result == JobResult::Refused && wiring_.setStatus)
                wiring_.setStatus(books::refusalText());
        }
    };

    if (state_.MergePrintRequested) {
        state_.MergePrintRequested = false;
        // The merge letters arrive with the editor; until then the request only clears.
        if (wiring_.mergePrint) {
            for (int book : chosen)
                wiring_.mergePrint(book);
        }
    }
    if (state_.ListingPrintRequested) {
        state_.ListingPrintRequested = false;
        run([&](int book) { return runListing(book, choices.style); });
        // With no book chosen nothing ran, so the dialog is not unloaded and keeps its choices.
        if (!chosen.isEmpty())
            dialog()->unload();
        state_.ListingPrintRequested = false;
    }
    if (state_.ReportPrintRequested) {
        state_.ReportPrintRequested = false;
        // The style comes from `choices`, not from the dialog, which the listing may already have
        // unloaded.
        run([&](int book) { return runReport(book, choices.style); });
        if (!chosen.isEmpty())
            dialog()->unload();
    }
    state_.ReportPrintRequested = false;
    state_.ListingPrintRequested = false;
    state_.CurrentBook = state_.SavedBook;
    // The message comes before the signal, so listeners hear of the end after the user has been
    // told.
    tellUser(outcomes_);
    emit jobsFinished();
}

void PrintCommands::printCurrentEntry() {
    outcomes_.clear();
    // Unlike runRequested, a refusal here emits no jobsFinished, though the earlier outcomes are
    // already cleared.
    if (refuseWhileBusy())
        return;
    const std::shared_ptr<platform::Printer> printer = wiring_.printer();
    books::PrintEnvironment env = environment(*printer);
    const books::ListFont font = wiring_.listFont ? wiring_.listFont() : books::ListFont();
    const QString name = wiring_.selectedEntry ? wiring_.selectedEntry() : QString();
    outcomes_.append(books::PrintEntryData(env, name, font));
    tellUser(outcomes_);
    emit jobsFinished();
}

void PrintCommands::tellUser(const QList<PrintOutcome>& outcomes) {
    // One box for all the jobs of a command: where the PDF files are, what failed.
    QStringList lines;
    bool failed = false;
    for (const PrintOutcome& o : outcomes) {
        failed = failed || o.result == JobResult::Failed;
        for (const QString& m : o.messages) {
            // Two books that fail for the same reason give one line, not two.
            if (!lines.contains(m))
                lines.append(m);
        }
    }
    if (lines.isEmpty())
        return;
    // One failed job is enough for the warning icon, even when the others printed.
    platform::messageBox(lines.join(QStringLiteral("\r\r")), platform::Buttons::Ok,
                         failed ? platform::Icon::Exclamation : platform::Icon::Information,
                         QString(), wiring_.parent);
}
