/*
 * Prints the entries of a book as blocks of text, each closed by a rule, in one of three layouts
 * kept as a table of sizes and positions. A Report serves one call: it opens a PrintJob, counts
 * the entries, estimates the pages, prints the first header, lets the job walk the letter files
 * and call back for each name, then closes the job. The count has to come before the page count,
 * and both before the header that shows them. Font and cursor belong to the shared printer and
 * carry over from one step to the next.
 */
#include "books/printing/complete_report.h"

#include "core/app_state.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

namespace books {

namespace {

using platform::PrintItem;
using platform::Trim;

// The measures of one style, with y growing down the sheet. styleOf fills them by position, so a
// member added or moved here has to change in all three lists.
struct ReportStyle {
    double openingSize;
    double headerSize;
    double headerX, headerY;
    double firstEntryY;
    bool shortHeader;
    double entrySize;
    double fitMargin, fitLimit; // fit test: y + margin >= limit
    double lineLimit;           // line test: y >= limit
    double secondColumn;
    double thirdColumn; // < 0: own line at x 0
    // Below zero, Work/Pager and Fax each take a line of their own and faxColumn is not read.
    double workColumn;
    double faxColumn;
    double ruleEnd, ruleBelow, ruleGap;
    double followingSize; // after a page break's header
};

ReportStyle styleOf(PrintStyle style) {
    switch (style) {
    case PrintStyle::Pocket:
        return {10, 10, 0, 0, 0.25, false, 9, 1.1, 7.95, 7.8, 2, 3.4, 1.75, 3.7, 5.2, 0.1, 0.2, 11};
    case PrintStyle::Mini:
        return {8, 9, 0, 0, 0.25, true, 8, 1.5, 4.9, 4.8, 2, -1, -1, -1, 2.7, 0.1, 0.2, 8};
    case PrintStyle::Normal:
        break;
    }
    // Normal leaves the switch and arrives here, as would a value outside the enum.
    return {10,   10,   1,    0.5,  1,    false, 11,   1.55, 10.6,
            10.5, 2.66, 5.26, 2.66, 5.26, 7.9,   0.05, 0.1,  11};
}

// A person has a first name; anything else prints as a company, also with a last name.
bool isPerson(const QString& first) {
    // The match is exact: a longer name that merely contains a backquote still counts as a person.
    return !first.isEmpty() && first != QStringLiteral("`") && first != QString(QChar(0));
}

class Report {
public:
    Report(PrintEnvironment& env, PrintStyle style)
        : env_(env), p_(env.printer), style_(style), s_(styleOf(style)),
          job_(env, JobFrame{QStringLiteral("the complete report"),
                             QStringLiteral("Printing: Complete Report"), true, true, true,
                             BreakRule::BelowPageCount}) {}

    PrintOutcome run(int book, const ListFont& font) {
        // A refused report returns before it sets a font or cursor, so the job already running
        // keeps its own.
        if (!job_.open(book, font)) {
            PrintOutcome refused;
            refused.result = JobResult::Refused;
            return refused;
        }
        p_.setFontName(job_.ReportFontName);
        p_.setForeColor(font.colour);
        p_.setFontSize(s_.openingSize);
        if (style_ == PrintStyle::Normal) {
            p_.setCurrentX(0.5);
            p_.setCurrentY(0.5);
        }
        job_.TotalEntries = job_.countEntries();
        job_.setPageCount(rawPageCount());

        // Set again because Mini opens at 8 but has its header at 9, and because rawPageCount
        // changes the size in Normal.
        p_.setFontSize(s_.headerSize);
        if (style_ == PrintStyle::Normal)
            p_.setCurrentX(1);
        printHeader();
        job_.writeStatus(true);
        job_.showPrinterIcon();
        p_.setCurrentY(s_.firstEntryY);

        printLetters();
        return job_.close();
    }

private:
    // Gives a fraction that setPageCount turns into whole pages: 11 Pocket entries give 11 / 5 =
    // 2.2 and end as 3 pages.
    double rawPageCount() {
        const double total = job_.TotalEntries;
        switch (style_) {
        case PrintStyle::Pocket:
            return total / 5;
        case PrintStyle::Mini:
            return total / 3;
        case PrintStyle::Normal:
            break;
        }
        // textHeight measures in the current font, so the size is set before each call. With the
        // test printer's line height of 1/60 inch per point, 2 entries give (3.153 + 0.333) / 9 =
        // 0.39, which becomes one page.
        p_.setFontSize(11);
        const double h1 = p_.textHeight(QStringLiteral("Sample")) * total * 8.6;
        p_.setFontSize(10);
        const double h2 =
            p_.textHeight(QStringLiteral("Database ") + QString::number(job_.TotalEntries) +
                          QStringLiteral("Total Entries  \r\n"));
        return (h1 + h2) / 9;
    }

    // Prints at the cursor and in the font that the caller has set.
    void printHeader() {
        const QString date = headerDate(env_.today);
        const QString n = QString::number(job_.TotalEntries);
        if (s_.shortHeader) {
            p_.print({n + QStringLiteral(" Entries    ") + env_.state.BookName +
                          QStringLiteral("     ") + date,
                      PrintItem::nextZone(), QStringLiteral("     Pg. "),
                      PrintItem::number(job_.PageNo)});
            return;
        }
        p_.print({QStringLiteral("Complete Report: ") + n + QStringLiteral(" Total Entries    ") +
                      env_.state.BookName + QStringLiteral("     ") + date,
                  PrintItem::nextZone(),
                  QStringLiteral("     Page # ") + QString::number(job_.PageNo) +
                      QStringLiteral(" of ") + QString::number(job_.PageCount)});
    }

    // When the job declines, as it does once the page count is reached, cursor and font stay as
    // they are and printing runs on down the sheet.
    void pageBreak() {
        if (!job_.pageBreak())
            return;
        p_.setFontName(job_.ReportFontName);
        p_.setFontSize(s_.headerSize);
        p_.setCurrentX(0);
        p_.setCurrentY(0);
        printHeader();
        p_.setCurrentX(0);
        p_.setCurrentY(0.25);
        p_.setFontSize(s_.followingSize);
    }

    // Called after each printed row, so an entry taller than its fit margin can still go over to
    // the next sheet.
    void test() {
        if (p_.currentY() >= s_.lineLimit)
            pageBreak();
    }

    void printLetters() {
        job_.printLetters(
            style_ == PrintStyle::Mini ? PrintJob::NameYield::None
                                       : PrintJob::NameYield::AfterEachName,
            [this](const LetterFile& file, const QString& name) { printEntry(file, name); },
            [this] {
                if (style_ == PrintStyle::Pocket)
                    job_.yieldPoint();
            });
    }

    void printEntry(const LetterFile& file, const QString& name) {
        // Reads from the file the job handed in, not from the current letter file in the state,
        // which the user can change at a yield point.
        const auto field = [&](const char* key) {
            return env_.store.readString(file.path, name, QString::fromLatin1(key), QString());
        };
        const QString Title = field("Title");
        const QString First = field("First");
        const QString Last = field("Last");
        const QString OS = field("OS");
        const QString Company = field("Company");
        const QString Street = field("Street");
        const QString Street2 = field("Street2");
        const QString Country = field("Country");
        const QString Phone = field("Phone");
        const QString Work = field("Work");
        const QString Fax = field("Fax");
        const QString Note = field("Note");
        const QString Class = field("Class");

        // Keeps an entry together. In Normal, 7.917 + 1.55 = 9.467 stays, while 9.300 + 1.55 =
        // 10.85 reaches 10.6 and breaks.
        if (p_.currentY() + s_.fitMargin >= s_.fitLimit)
            pageBreak();
        // Has to follow the fit test: pageBreak leaves followingSize set, which is 11 in Pocket
        // where entries use 9.
        p_.setFontSize(s_.entrySize);

        // print moves the cursor down a line, so each further column goes back to this y.
        const double top = p_.currentY();
        if (isPerson(First)) {
            p_.print(Trim(Trim(Title) + u' ' + First + u' ' + Last));
            test();
            p_.setCurrentY(top);
            p_.setCurrentX(s_.secondColumn);
            p_.print(Trim(OS));
            test();
            // Without a third column the company falls on the line below the name, at x 0.
            if (s_.thirdColumn >= 0) {
                p_.setCurrentY(top);
                p_.setCurrentX(s_.thirdColumn);
            }
            p_.print(Company);
            test();
        } else {
            p_.print(Trim(Company));
            test();
        }
        p_.print(Trim(Street));
        test();
        p_.print(Trim(Street2));
        test();
        p_.print(Trim(Country));
        test();

        const double phoneY = p_.currentY();
        p_.setCurrentX(0);
        p_.print(QStringLiteral("Phone: ") + Phone);
        if (s_.workColumn >= 0) {
            p_.setCurrentY(phoneY);
            p_.setCurrentX(s_.workColumn);
            p_.print(QStringLiteral("Work/Pager: ") + Work);
            p_.setCurrentY(phoneY);
            p_.setCurrentX(s_.faxColumn);
            p_.print(QStringLiteral("Fax: ") + Fax);
        } else {
            p_.print(QStringLiteral("Work/Pager: ") + Work);
            p_.print(QStringLiteral("Fax: ") + Fax);
        }
        test();
        p_.print(QStringLiteral("Memo: ") + Trim(Note));
        test();
        p_.print(QStringLiteral("Class: ") + Trim(Class));
        test();

        const double ruleY = p_.currentY() + s_.ruleBelow;
        p_.line(0, ruleY, s_.ruleEnd, ruleY, Qt::black);
        test();
        // The gap counts from the end of the text, not from the rule: in Normal the rule lies 0.05
        // below the text and the next entry starts 0.1 below it.
        p_.setCurrentY(p_.currentY() + s_.ruleGap);
        p_.setCurrentX(0);
        test();
    }

    PrintEnvironment& env_;
    platform::Printer& p_;
    PrintStyle style_;
    ReportStyle s_;
    PrintJob job_;
};

} // namespace

PrintOutcome PrintCompleteReport(PrintEnvironment& env, int book, PrintStyle style,
                                 const ListFont& listFont) {
    Report report(env, style);
    return report.run(book, listFont);
}

} // namespace books
