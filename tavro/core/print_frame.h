#pragma once

// The frame every page-printing job runs in, whichever part of the program prints: it starts
// its job in the program's job table (core/job_table.h), saves and sets the orientation
// where the job asks for it, keeps the page state and the status line ("Printing: ..."),
// shows the printer icon while it runs, grants page breaks up to the page count it estimated,
// lets the message loop run at its yield points, is cancelled by a click on the printer icon,
// and puts everything back at its close.
//
// The address books' jobs extend it with their letter files (books/printing/print_job.h); the
// planner page uses it as it stands.

#include "core/job_table.h"
#include "platform/civil_date.h"

#include <QString>
#include <QStringList>

#include <functional>

struct AppState;

namespace platform {
class Printer;
class ProfileStore;
} // namespace platform

namespace core {

// What a job reaches of the program around it.
struct PrintEnvironment {
    AppState& state;
    platform::ProfileStore& store;
    platform::Printer& printer;
    std::function<void(const QString&)> setStatus; // the status line
    std::function<void(bool)> showPrinterIcon;     // Image8 shown or hidden
    std::function<void()> yield;                   // one yield point: the message loop runs
    platform::CivilDate today;                     // the date in the page headers
};

// When a page-break request starts a new page.
enum class BreakRule {
    BelowPageCount, // PageNo < PageCount
    UpToPageCount,  // PageNo <= PageCount: one page more than the count
    Never,
};

struct JobFrame {
    QString name;             // what a refusal names: "the complete report"
    QString statusTitle;      // "Printing: Complete Report"; "Printing Entry"
    bool setsPortrait = true; // sets `orientation` at the opening, restores it at the close
    bool endsOpenDocument = true;
    bool cancellable = true;
    BreakRule breakRule = BreakRule::BelowPageCount;
    int orientation = 1;     // the code that setsPortrait sets: the envelope's is landscape (2)
    Job job = Job::PrintJob; // the job it runs as in the job table
};

enum class JobResult {
    Printed,
    Cancelled, // by a click on the printer icon
    Refused,   // another job was running; nothing was printed or changed
    Failed,    // the printer failed: see the messages
    Nothing,   // nothing to print (no entry selected)
};

struct PrintOutcome {
    JobResult result = JobResult::Printed;
    int pages = 0;        // PageNo at the close
    int pageCount = 0;    // PageCount
    int totalEntries = 0; // TotalEntries
    QStringList messages; // what the printer has to tell the user (PDF file, failures)
};

class PrintFrame {
public:
    PrintFrame(PrintEnvironment& env, JobFrame frame);
    ~PrintFrame(); // closes a job that is still open
    PrintFrame(const PrintFrame&) = delete;
    PrintFrame& operator=(const PrintFrame&) = delete;

    // The opening: starts the job (false, and nothing changed, when the job table refuses it),
    // saves the orientation and sets portrait when the frame says so, ends a document still
    // open when it says so, sets PageNo to 1 and writes the short status text.
    bool open();

    // The page state every job shares.
    int PageNo = 1;
    int PageCount = 0;
    int TotalEntries = 0;
    QString PageText;
    QString PageChunk;
    int ChunkLength = 1;
    int ChunkStart = 1;

    // PageCount from a raw estimate: taken up to the next whole number; a negative or
    // unreadable estimate gives 0.
    void setPageCount(double raw);
    static int roundUpPages(double raw);

    // A yield point: the message loop runs (a click on the printer icon can cancel).
    void yieldPoint();
    bool cancelled() const;

    // The common part of a page-break request: a yield point; then, when the break rule holds,
    // a new sheet, PageNo + 1 and the status text; true when the caller is to print the new
    // page's header.
    bool pageBreak();

    // The status line: the job's title, and for paged jobs "   Page " n, with " of " m when
    // `withCount`. Nothing is written while a cancel is pending (the line says so).
    void writeStatus(bool withCount);
    void showPrinterIcon();

    // A click on the printer icon: PrintCancelled = 1, the icon hidden, the document aborted,
    // "Print Job Canceled"; the rest of the current item prints nothing.
    void cancel();

    // The closing: ends the document, hides the icon, "Tavelin", restores the orientation,
    // clears PrintCancelled. Safe to call more than once.
    PrintOutcome close();

    platform::Printer& printer() { return env_.printer; }
    PrintEnvironment& environment() { return env_; }
    const PrintEnvironment& environment() const { return env_; }
    bool isOpen() const { return open_; }

private:
    PrintEnvironment& env_;
    JobFrame frame_;
    JobHandle job_;
    bool open_ = false;
    bool wasCancelled_ = false;
    int savedOrientation_ = 1;
};

} // namespace core
