#pragma once

// The print jobs of the address books, in the frame every page-printing job runs in
// (core/print_frame.h): it saves and sets the orientation, keeps the page state and the status
// line ("Printing: ..."), shows the printer icon while it runs, grants page breaks up to the
// page count it estimated, lets the message loop run at its yield points, is cancelled by a
// click on the printer icon, and puts everything back at its close.
//
// Only one job runs at a time in the whole program (the job table, core/job_table.h): a job
// that is opened while another runs, through a yield point of that one, is refused before it
// changes anything. A job never changes the shared current letter file or the current book: it
// walks letter files of its own, so that whatever the user does at a yield point (a click on the
// rolodex, on the entry list) sees the list and the current letter file in step.

#include "books/entries/letter_file.h"
#include "core/print_frame.h"
#include "platform/civil_date.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AppState;

namespace platform {
class Printer;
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

// The frame's pieces, under the names the address books' jobs know them by.
using PrintEnvironment = core::PrintEnvironment;
using BreakRule = core::BreakRule;
using JobFrame = core::JobFrame;
using JobResult = core::JobResult;
using PrintOutcome = core::PrintOutcome;

// A job of the address books: the frame, with the book it prints and its letter files.
class PrintJob : public core::PrintFrame {
public:
    PrintJob(PrintEnvironment& env, JobFrame frame);

    // The opening of the frame (false, and nothing changed, when another job holds the
    // printer), then the book's extension and name (1 Yellow Pages, 2 White Pages; any other
    // book leaves the extension empty and BookName as it was) and the list's font.
    bool open(int book, const ListFont& listFont = {});

    QString ReportFontName;
    double ReportFontSize = 10;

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

    const QString& extension() const { return extension_; }

private:
    QString extension_;
};

// The page headers' date: mm-dd-yyyy.
QString headerDate(const platform::CivilDate& date);

// A refusal by the running print job, as the status line shows it.
QString refusalText();

} // namespace books
