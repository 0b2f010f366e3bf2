/*
 * Prints one address book as rows of name, phone, work/pager and fax, with positions and sizes
 * taken from a table per print style. The print job is opened first; the entry total and the page
 * count follow, since every header shows both. The job then walks the letter files and calls back
 * for each name; the row reads its numbers from the store, prints them in columns and asks for a
 * page break when it ends too low. The caller's list font is reached through a pointer because a
 * row can lower its size.
 */
#include "books/printing/phone_listing.h"

#include "core/app_state.h"
#include "platform/printer.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"

namespace books {

namespace {

using platform::PrintItem;
using platform::Trim;

// styleOf fills this by position, so a field added, removed or moved here has to be matched in all
// three of its lists.
struct ListingStyle {
    double openingSize;
    double openingY;
    double pageDepth; // the divisor of the page count; 0: TotalEntries / 16
    double h2Size;
    double headerX, headerY;
    double firstRowY;
    double rowSize;             // 0: the list's font size, at most 12
    double nameX;               // < 0: where the print position is
    double phoneX, workX, faxX; // workX < 0: work and fax on a second line
    // Added below the last printed line, not measured from the row's top: a Pocket row is 0.1 of
    // text plus 0.075, so rows are 0.175 apart.
    double rowAdvance;
    // Compared after a row has printed, so the row that crosses it stays whole on its page.
    double rowLimit;
};

ListingStyle styleOf(PrintStyle style) {
    switch (style) {
    case PrintStyle::Pocket:
        return {6, 0.05, 7.75, 6, 0, 0.05, 0.3, 6, -1, 1.45, 2.65, 4, 0.075, 7.8};
    case PrintStyle::Mini:
        return {6, 0.05, 0, 6, 0, 0.05, 0.3, 6, -1, 1.45, -1, 1.45, 0.1, 4.95};
    case PrintStyle::Normal:
        break;
    }
    return {10, 0.5, 9.5, 10, 1, 0.5, 1, 0, 0.01, 2.01, 4.01, 6.41, 0.1, 9.51};
}

class Listing {
public:
    Listing(PrintEnvironment& env, PrintStyle style)
        : env_(env), p_(env.printer), style_(style), s_(styleOf(style)),
          job_(env, JobFrame{QStringLiteral("the phone listing"),
                             QStringLiteral("Printing: Phone Listing"), true, true, true,
                             BreakRule::UpToPageCount}) {}

    PrintOutcome run(int book, ListFont& font) {
        // A refused job ends here without close(), with nothing printed and list_ still null.
        if (!job_.open(book, font)) {
            PrintOutcome refused;
            refused.result = JobResult::Refused;
            return refused;
        }
        list_ = &font;
        p_.setFontName(job_.ReportFontName);
        p_.setForeColor(font.colour);
        p_.setFontSize(s_.openingSize);
        if (style_ == PrintStyle::Normal)
            p_.setCurrentX(0.5);
        p_.setCurrentY(s_.openingY);

        // This is the stored count, which can differ from the number of rows printed later.
        job_.TotalEntries = job_.countEntries();
        job_.setPageCount(rawPageCount());

        // rawPageCount changes the font size to measure text, so the size is set again for the
        // header.
        p_.setFontSize(s_.openingSize);
        p_.setCurrentX(s_.headerX);
        p_.setCurrentY(s_.headerY);
        printHeader(style_ == PrintStyle::Mini);
        job_.showPrinterIcon();
        p_.setCurrentY(s_.firstRowY);

        printLetters();
        return job_.close();
    }

private:
    // Gives a fraction that setPageCount turns into whole pages. Dividing as double matters: 17
    // Mini entries give 17 / 16 = 1.0625, which becomes 2 pages.
    double rawPageCount() {
        const double total = job_.TotalEntries;
        if (s_.pageDepth == 0)
            return total / 16;
        p_.setFontSize(job_.ReportFontSize);
        const double h1 = p_.textHeight(QStringLiteral("Sample")) * total * 1.55;
        p_.setFontSize(s_.h2Size);
        const double h2 = p_.textHeight(QStringLiteral("Phone/Fax Listing: ") +
                                        QString::number(job_.TotalEntries) +
                                        QStringLiteral("Total Entries  \r\n"));
        return (h1 + h2) / s_.pageDepth;
    }

    void printHeader(bool shortForm) {
        p_.print({QStringLiteral("Phone/Fax Listing: ") + QString::number(job_.TotalEntries) +
                      (shortForm ? QStringLiteral(" Entries   ")
                                 : QStringLiteral(" Total Entries    ")) +
                      env_.state.BookName + QStringLiteral("    "),
                  PrintItem::nextZone(),
                  headerDate(env_.today) + QStringLiteral("     Page # ") +
                      QString::number(job_.PageNo) + QStringLiteral(" of ") +
                      QString::number(job_.PageCount)});
    }

    void pageBreak() {
        // When the job refuses the break, nothing moves and the rows run on down the same page.
        if (!job_.pageBreak())
            return;
        p_.setFontName(job_.ReportFontName);
        // Normal puts its rows back at the fixed height 1. The other styles leave the position
        // where the header ended, so their rows go on at 0.4 after a header at 0.3.
        if (style_ == PrintStyle::Normal) {
            p_.setFontSize(10);
            p_.setCurrentX(0.5);
            p_.setCurrentY(0.5);
            printHeader(false);
            p_.setCurrentX(0.5);
            p_.setCurrentY(1);
            p_.setCurrentX(0);
            p_.setFontSize(job_.ReportFontSize);
        } else {
            p_.setFontSize(6);
            p_.setCurrentY(0.3);
            p_.setCurrentX(0);
            printHeader(true);
        }
    }

    void printLetters() {
        job_.printLetters(
            PrintJob::NameYield::AfterEachName,
            [this](const LetterFile& file, const QString& name) { printRow(file, name); });
    }

    void printRow(const LetterFile& file, const QString& name) {
        const auto field = [&](const char* key) {
            return Trim(
                env_.store.readString(file.path, name, QString::fromLatin1(key), QString()));
        };
        const QString Phone = field("Phone");
        const QString Work = field("Work");
        const QString Fax = field("Fax");

        // The list's size is lowered on the first row, 14 becoming 12 for instance, so a listing
        // without rows leaves it alone.
        if (s_.rowSize == 0) {
            if (list_->size > 12)
                list_->size = 12;
            p_.setFontSize(list_->size);
        } else {
            p_.setFontSize(s_.rowSize);
        }
        if (s_.nameX >= 0)
            p_.setCurrentX(s_.nameX);
        // Each print moves down a line, so the row's height is kept and set again before the next
        // column.
        const double top = p_.currentY();
        p_.print(name);
        p_.setCurrentY(top);
        p_.setCurrentX(s_.phoneX);
        p_.print(QStringLiteral("Phone: ") + Phone);
        if (s_.workX >= 0) {
            p_.setCurrentY(top);
            p_.setCurrentX(s_.workX);
            p_.print(QStringLiteral("Work/Pager: ") + Work);
            p_.setCurrentY(top);
            p_.setCurrentX(s_.faxX);
            p_.print(QStringLiteral("Fax: ") + Fax);
        } else {
            // After the phone the position is at the left edge one line down: Work/Pager prints
            // there, and Fax returns to the same height.
            const double second = p_.currentY();
            p_.print(QStringLiteral("Work/Pager: ") + Work);
            p_.setCurrentY(second);
            p_.setCurrentX(s_.faxX);
            p_.print(QStringLiteral("Fax: ") + Fax);
        }
        p_.setCurrentY(p_.currentY() + s_.rowAdvance);
        if (p_.currentY() >= s_.rowLimit)
            pageBreak();
    }

    PrintEnvironment& env_;
    platform::Printer& p_;
    PrintStyle style_;
    ListingStyle s_;
    PrintJob job_;
    ListFont* list_ = nullptr;
};

} // namespace

PrintOutcome PrintPhoneListing(PrintEnvironment& env, int book, PrintStyle style,
                               ListFont& listFont) {
    Listing listing(env, style);
    return listing.run(book, listFont);
}

} // namespace books
