#pragma once

// The frame every print job of the address books runs in: it saves and sets the orientation,
// keeps the page state and the status line ("Printing: ..."), shows the printer icon while it
// runs, grants page breaks up to the page count it estimated, lets the message loop run at its
// yield points, is cancelled by a click on the printer icon, and puts everything back at its
// close.
//
// Only one job runs at a time in the whole program (platform::PrintSession): a job that is
// opened while another runs, through a yield point of that one, is refused before it changes
// anything. A job never changes the shared current letter file or the current book: it walks
// letter files of its own, so that whatever the user does at a yield point (a click on the
// rolodex, on the entry list) sees the list and the current letter file in step.

#include "books/letter_file.h"
#include "platform/civil_date.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AppState;

namespace platform {
class Printer;
class PrintSession;
class ProfileStore;
} // namespace platform

namespace books {

enum class PrintStyle {
    Normal, // 8.5 x 11 inches
    Pocket, // 5.5 x 8 inches
    Mini,   // 3.2 x 5 inches
};

// The entry list's font, which reports and listings print in.
struct ListFont {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    QColor colour = Qt::black;
};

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
    int orientation = 1; // the code that setsPortrait sets: the envelope's is landscape (2)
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

class PrintJob {
public:
    PrintJob(PrintEnvironment& env, JobFrame frame);
    ~PrintJob(); // closes a job that is still open
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The opening: claims the printer (false, and nothing changed, when another job holds it),
    // takes the book's extension and name (1 Yellow Pages, 2 White Pages; any other book leaves
    // the extension empty and BookName as it was), saves the orientation and sets portrait, ends
    // a document still open, takes the list's font, sets PageNo to 1 and writes the short status
    // text.
    bool open(int book, const ListFont& listFont = {});

    // The job state.
    int PageNo = 1;
    int PageCount = 0;
    int TotalEntries = 0;
    QString ReportFontName;
    double ReportFontSize = 10;
    QString PageText;
    QString PageChunk;
    int ChunkLength = 1;
    int ChunkStart = 1;

    // PageCount from a raw estimate: taken up to the next whole number; a negative or
    // unreadable estimate gives 0.
    void setPageCount(double raw);
    static int roundUpPages(double raw);

    // The entry count of a letter file (section Number), 0 when missing, negative or unreadable.
    int entryCount(const LetterFile& file) const;
    // TotalEntries: the sum of the 27 counts of the job's book.
    int countEntries() const;
    // The letter file of a rolodex position in the job's book.
    LetterFile letterFile(int position) const;
    // The display names of a letter file's index, as the file holds them.
    QStringList indexNames(const LetterFile& file) const;

    enum class NameYield { AfterEachName, None };
    // The book's walk of the address-book prints: each letter file in rolodex order, its index
    // names collected (with a yield point after each name, when asked), sorted as the printed
    // books are, and `print` called for each name; the status line is written before and after
    // each letter's entries, and `afterLetter` (when given) runs after them. Stops at a cancel.
    void printLetters(NameYield yield,
                      const std::function<void(const LetterFile&, const QString&)>& print,
                      const std::function<void()>& afterLetter = {});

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
    const QString& extension() const { return extension_; }
    bool isOpen() const { return open_; }

private:
    PrintEnvironment& env_;
    JobFrame frame_;
    std::unique_ptr<platform::PrintSession> session_;
    bool open_ = false;
    bool wasCancelled_ = false;
    int savedOrientation_ = 1;
    int book_ = 0;
    QString extension_;
};

// The page headers' date: mm-dd-yyyy.
QString headerDate(const platform::CivilDate& date);

// A refusal as the status line shows it.
QString refusalText();

} // namespace books
