#pragma once

// The address books' print commands, for the main window to call from its menus and tool
// buttons: the complete report ("Print Report", TButton10, "Print &Report"), the phone/fax
// listing (the print button TButton1 in the P.I.M. view, "Print Phone &Listing"), the merge
// letters' request ("&Merge Print Scrivlet"), the printed entry ("Print Entry Data", TButton13,
// "Print Current Entr&y") and the printer icon Image8 that cancels the running job. The first
// three open the print style dialog Form6, whose "&Print" runs the requested jobs.
//
// While a job runs that the job table lets no print start beside (this one's or any other
// part's), a new print command is refused with a status text; it never starts a second
// document in the middle of the first.

#include "books/printing/print_job.h"
#include "books/printing/print_style_dialog.h"
#include "core/job_table.h"
#include "platform/civil_date.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

struct AppState;
class QWidget;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

class PrintCommands : public QObject {
    Q_OBJECT
public:
    struct Wiring {
        // The printer the jobs print on (the program's one QtPrinter; a recorder in tests).
        std::function<std::shared_ptr<platform::Printer>()> printer;
        // The status line (Label5) and the printer icon (Image8) shown or hidden.
        std::function<void(const QString&)> setStatus;
        std::function<void(bool)> showPrinterIcon;
        // The entry list List1: its font; its font size lowered by a Normal listing; the selected
        // display name (empty when none).
        std::function<books::ListFont()> listFont;
        std::function<void(double)> setListFontSize;
        std::function<QString()> selectedEntry;
        // A yield point of a running job; the message loop by default.
        std::function<void()> yield;
        // The date of the page headers; the program's clock by default.
        std::function<platform::CivilDate()> today;
        // The merge letters of one book (1 or 2), once the editor provides them.
        std::function<void(int book)> mergePrint;
        // Parent of Form6 and of the message boxes.
        QWidget* parent = nullptr;
    };

    PrintCommands(AppState& state, platform::ProfileStore& store, Wiring wiring,
                  QObject* parent = nullptr);
    ~PrintCommands() override;

    // TButton10 and "Print &Report": requests a report and shows Form6.
    void requestReport();
    // TButton1 while the entry list is shown, and "Print Phone &Listing": requests a listing.
    void requestListing();
    // "&Merge Print Scrivlet": Form6 made small (book choice only), merge letters requested.
    void requestMergePrint();
    // TButton13 and "Print Current Entr&y": prints the selected entry at once.
    void printCurrentEntry();
    // A click on the printer icon Image8: cancels the running job.
    void clickPrinterIcon();

    // Form6, made on first use.
    PrintStyleDialog* dialog();

    // The outcomes of the jobs of the last "&Print" or printed entry, in order.
    const QList<books::PrintOutcome>& lastOutcomes() const { return outcomes_; }

signals:
    // The jobs of one "&Print" (or a printed entry) have ended.
    void jobsFinished();

private:
    bool refuseWhileBusy(core::Job job = core::Job::PrintJob);
    void runRequested(const PrintStyleDialog::Choices& choices);
    void cancelRequested();
    books::PrintEnvironment environment(platform::Printer& printer);
    books::PrintOutcome runReport(int book, books::PrintStyle style);
    books::PrintOutcome runListing(int book, books::PrintStyle style);
    void tellUser(const QList<books::PrintOutcome>& outcomes);

    AppState& state_;
    platform::ProfileStore& store_;
    Wiring wiring_;
    QPointer<PrintStyleDialog> dialog_;
    QList<books::PrintOutcome> outcomes_;
};
