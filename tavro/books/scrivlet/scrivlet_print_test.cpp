/*
 * Runs the page rule and both print jobs against a printer that records its calls, then prints
 * real PDF files and reads their text back. The fixtures build on one another: one adds document
 * and record helpers, the next fills two books and the letter settings, and the last swaps in a
 * PDF printer while keeping the same state and callbacks. A recorded text such as "p1 0.500 0.500
 * 10 UNTITLED" gives the page, the x and y position in inches, the font size and the text. Cancels
 * are raised from inside the yield callback, since that is where a running job lets other events
 * in.
 */
#include "books/scrivlet/scrivlet_print.h"

#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"
#include "platform/qt_printer.h"
#include "testing/pdf_printer.h"
#include "testing/pdf_text.h"

#include <QDir>

#include <gtest/gtest.h>

using books::JobResult;
using books::PrintedDocument;
using testing_support::PrintRecord;

namespace {

QString lines(int count, const QString& stem = QStringLiteral("line ")) {
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l.append(stem + QString::number(i));
    return l.join(QStringLiteral("\r\n"));
}

struct ScrivletPrint : PrintFixture {
    // Font and size stay at the defaults, Arial at 10 points. The recording printer sets these at
    // a sixth of an inch a line, and the expected positions and page breaks below follow from
    // that.
    PrintedDocument doc(const QString& text, const QString& path = QString()) {
        PrintedDocument d;
        d.text = text;
        d.path = path;
        return d;
    }

    // Every printed text, in order, without what the header lines say.
    QString bodyText() const {
        // Printed lines are recorded without their line breaks, so the source text has to lose its
        // CR and LF before it can be compared with this. Headers are told by "Page # ", which a
        // test's own text must therefore not contain.
        QString all;
        for (const PrintRecord& r : printer.records) {
            if (r.kind == PrintRecord::Kind::Text && !r.text.contains(QStringLiteral("Page # ")))
                all += r.text;
        }
        return all;
    }
    QStringList headers() const { return textsWith(QStringLiteral("Page # ")); }
};

// The page rule as it has always been run: the piece grows from the guess one character at a
// time until its height reaches the page's; one short of the end takes the rest.
int growingPiece(const QString& text, int start, int guess, const std::function<bool(int)>& fits) {
    // With 10 characters, start 1 and guess 4, the pieces tried are 4, 5, 6 and so on. Once 9
    // fits, the length to try next is 10, and 10 + 1 is past the end, so all 10 are taken without
    // measuring them.
    const int len = int(text.size());
    int length = guess;
    int piece = 0;
    bool first = true;
    while (first || fits(piece)) {
        first = false;
        piece = std::min(length, len - start + 1);
        ++length;
        // The piece that no longer fits is the one returned: the first length to reach the height,
        // not the last one below it.
        if (!fits(piece))
            break;
        if (length + start > len) {
            piece = len - start + 1;
            break;
        }
    }
    return piece;
}

} // namespace

TEST_F(ScrivletPrint, ThePieceIsTheOneTheGrowingSearchFinds) {
    // Lines of uneven length, pieces from several starts and guesses, at the page's height.
    QStringList parts;
    // The lengths run unevenly from 0 to 22 (0, 14, 5 and so on), so there are empty lines too,
    // and the starts and guesses fall in the middle of lines as well as on breaks.
    for (int i = 0; i < 400; ++i)
        parts.append(QString((i * 37) % 23, u'x'));
    const QString text = parts.join(QStringLiteral("\r\n"));
    printer.setFontSize(10);
    // The last two starts leave 201 and 4 characters, which are less than a page, so the larger
    // guesses have to be cut to what is left. From the early starts, a guess of 3000 is already
    // more than a page and is itself the answer.
    for (int start : {1, 2, 100, 1500, int(text.size()) - 200, int(text.size()) - 3}) {
        for (int guess : {0, 5, 90, 400, 3000}) {
            const auto fits = [&](int n) { return printer.textHeight(text.mid(start - 1, n)) < 9; };
            EXPECT_EQ(books::pagePiece(text, start, guess, fits),
                      growingPiece(text, start, guess, fits))
                << start << " " << guess;
        }
    }
}

TEST_F(ScrivletPrint, AShortDocumentIsOnePageUnderItsHeader) {
    const books::PrintOutcome out =
        books::PrintDocument(env, doc(QStringLiteral("Dear Sir\r\nThanks."), "/tmp/a/note.txt"));
    EXPECT_EQ(out.result, JobResult::Printed);
    EXPECT_EQ(printer.texts(),
              (QStringList{"p1 0.500 0.500 10 /TMP/A/NOTE.TXT     12-27-2026     Page # 1 of 1",
                           "p1 0.000 1.000 10 Dear Sir", "p1 0.000 1.167 10 Thanks."}));
    EXPECT_EQ(statuses.last(), QStringLiteral("Tavelin"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Printing: /tmp/a/note.txt   Page 1 of 1")));
    // The icon is shown once for the job and taken away once at its end.
    EXPECT_EQ(icon, (QList<bool>{true, false}));
}

TEST_F(ScrivletPrint, AnEmptyUntitledDocumentPrintsItsHeaderAlone) {
    books::PrintDocument(env, doc(QString()));
    EXPECT_EQ(printer.texts(),
              (QStringList{"p1 0.500 0.500 10 UNTITLED     12-27-2026     Page # 1 of 1"}));
    // The early return for an empty text still has to close the job, or the printer's document
    // would stay open.
    EXPECT_EQ(printer.count(PrintRecord::Kind::End), 1);
}

// No character is lost where one page's piece ends and the next begins, whether the pieces end
// on line breaks or in the middle of a line, and what the page count did not foresee prints too.
TEST_F(ScrivletPrint, EveryCharacterOfTheDocumentPrints) {
    // Each text makes the pieces end differently: on a CR LF, inside a line, in a line without any
    // break, or on a line feed that has no carriage return before it.
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"many short lines", lines(5000, QStringLiteral("n"))},
        {"uneven lines",
         [] {
             // Lengths run from 1 to 71, and the letter changes from line to line, so a lost or
             // repeated stretch shows in the comparison.
             QStringList p;
             for (int i = 0; i < 700; ++i)
                 p.append(QString(1 + (i * 53) % 71, QChar(u'a' + i % 26)));
             return p.join(QStringLiteral("\r\n"));
         }()},
        {"one long line", QString(6000, u'w')},
        {"bare line feeds", lines(300).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))},
    };
    for (const auto& c : cases) {
        // Records pile up over the jobs of one test, so each case starts with none.
        printer.records.clear();
        const books::PrintOutcome out = books::PrintDocument(env, doc(c.text));
        EXPECT_EQ(out.result, JobResult::Printed) << c.name;
        QString expected = c.text;
        expected.remove(u'\r').remove(u'\n');
        EXPECT_EQ(bodyText(), expected) << c.name;
    }
}

TEST_F(ScrivletPrint, EachPageHasItsHeaderUpToThePageCount) {
    books::PrintDocument(env, doc(lines(200)));
    const QStringList h = headers();
    ASSERT_EQ(h.size(), 4);
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(h[page - 1], QStringLiteral("p%1 0.500 0.500 10 UNTITLED     12-27-2026     "
                                              "Page # %1 of 4")
                                   .arg(page));
    // A page's piece ends on a line break: the next page begins with the next line.
    EXPECT_EQ(textsWith(QStringLiteral("line 54")),
              QStringList{QStringLiteral("p2 0.000 1.000 10 line 54")});
}

TEST_F(ScrivletPrint, ACancelStopsAtTheNextPiece) {
    // A piece yields first and looks at the cancel after that, so a cancel raised inside the yield
    // stops the piece that was about to print.
    int seen = 0;
    onYield = [&] {
        if (++seen == 2)
            core::jobs().cancelRunning();
    };
    const books::PrintOutcome out = books::PrintDocument(env, doc(lines(400)));
    EXPECT_EQ(out.result, JobResult::Cancelled);
    EXPECT_TRUE(textsWith(QStringLiteral("line 300")).isEmpty());
    // The cancel ends with its job: the shared flag is back at 0.
    EXPECT_EQ(state.PrintCancelled, 0);
    EXPECT_EQ(statuses.last(), QStringLiteral("Tavelin"));
}

TEST_F(ScrivletPrint, AJobThatArrivesWhileAnotherRunsIsRefused) {
    // The handle is held to the end of the test, so this other job is still running when both
    // print functions are called.
    const core::JobHandle running =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    EXPECT_EQ(books::PrintDocument(env, doc(QStringLiteral("x"))).result, JobResult::Refused);
    EXPECT_EQ(books::PrintMergeLetters(env, 1, doc(QStringLiteral("x"))).result,
              JobResult::Refused);
    // A refused job leaves no record at all, not even the opening of a document.
    EXPECT_TRUE(printer.records.empty());
}

namespace {

// The entries go in out of order, so the sorted result cannot come from the order of adding. Baker
// loses his salutation and street to show what a letter does without them. The entry in book 2
// must stay out of a run over book 1.
struct MergePrint : ScrivletPrint {
    MergePrint() {
        add(1, person(QStringLiteral("Smith"), QStringLiteral("John")));
        add(1, person(QStringLiteral("Brown"), QStringLiteral("Ann")));
        books::Entry baker = person(QStringLiteral("Baker"), QStringLiteral("Tom"));
        baker.PSal.clear();
        baker.Street.clear();
        add(1, baker);
        add(1, company(QStringLiteral("Acme Tools")));
        add(2, person(QStringLiteral("White"), QStringLiteral("Wendy")));
        testing_support::TempFolders::write(state.settingsFile(),
                                            "[Letter]\r\nSalutation=Dear Friend,\r\nTab=1\r\n");
    }

    // The first text of each sheet of the document.
    QStringList sheetStarts() const {
        // The first text after each new page is taken. Empty lines leave no text record, so a
        // letter that opens with a blank name line is known by its next line.
        QStringList starts;
        bool atStart = true;
        for (const PrintRecord& r : printer.records) {
            if (r.kind == PrintRecord::Kind::NewPage)
                atStart = true;
            if (r.kind == PrintRecord::Kind::Text && atStart) {
                starts.append(r.text);
                atStart = false;
            }
        }
        return starts;
    }
};

} // namespace

TEST_F(MergePrint, OneLetterPerEntryInLetterFileAndSortOrder) {
    // A stored count of 0 does not hide the entries of the file's index.
    setCount(1, 18, QStringLiteral("0"));
    const books::PrintOutcome out = books::PrintMergeLetters(env, 1, doc("BODY", "/d/form.txt"));
    EXPECT_EQ(out.result, JobResult::Printed);
    EXPECT_EQ(out.totalEntries, 4);
    // The company-only letter starts with its empty name line.
    EXPECT_EQ(sheetStarts(),
              (QStringList{"Acme Tools", "Mr. Tom Baker", "Mr. Ann Brown", "Mr. John Smith"}));
    // One document for the run, a sheet per letter.
    EXPECT_EQ(printer.count(PrintRecord::Kind::Begin), 1);
    EXPECT_EQ(printer.count(PrintRecord::Kind::End), 1);
    // Four letters need three new pages, because the first one uses the sheet the job opened with.
    EXPECT_EQ(printer.count(PrintRecord::Kind::NewPage), 3);
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_TRUE(textsWith(QStringLiteral("Wendy")).isEmpty());
    EXPECT_TRUE(statuses.contains(QStringLiteral("Printing: /d/form.txt   Page 1 of 1")));
}

TEST_F(MergePrint, EachLetterIsItsAddressBlockSalutationAndDocument) {
    books::PrintMergeLetters(env, 1, doc("Thank you."));
    const QString all = printer.plainText();
    // Baker has no salutation and no street: the setting's salutation after one tab, no street
    // lines. Printed lines record the text after the tab on its own.
    EXPECT_TRUE(all.contains(QStringLiteral("Mr. Tom Baker\nBuyer\nAcme\nUSA\nDear Friend,\n"
                                            "Thank you.")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Mr. John Smith\nBuyer\nAcme\n1 Main St\n"
                                            "Springfield IL 62701\nUSA\nDear John\nThank you.")))
        << all.toStdString();
    // Brown and Smith share the fixture's own salutation. The other two letters take theirs from
    // the settings.
    EXPECT_EQ(textsWith(QStringLiteral("Dear John")).size(), 2);
    // The tab goes before an entry's own salutation as well as before the one from the settings.
    for (const QString& t : textsWith(QStringLiteral("Dear ")))
        EXPECT_TRUE(t.contains(QStringLiteral(" 0.667 "))) << t.toStdString(); // one tab stop in
}

TEST_F(MergePrint, ALongLetterGoesOnAtTheTopOfTheNextPageWithoutAHeader) {
    books::PrintMergeLetters(env, 1, doc(lines(120)));
    EXPECT_TRUE(headers().isEmpty());
    const QString all = bodyText();
    QString expected = lines(120);
    expected.remove(u'\r').remove(u'\n');
    // The whole run of lines must appear unbroken in each of the four letters, so nothing is lost
    // or slipped in at the page change.
    EXPECT_EQ(all.count(expected), 4);
    EXPECT_EQ(textsWith(QStringLiteral("line 49")).value(0).left(17),
              QStringLiteral("p2 0.000 0.500 10"));
}

TEST_F(MergePrint, ACancelPassesOverTheNamesLeft) {
    int seen = 0;
    onYield = [&] {
        // There is a yield for each letter file, each name and each piece: three up to Acme's
        // letter, three more for Baker's, then two for Brown's. The eighth therefore comes before
        // Smith's turn at the latest.
        if (++seen == 8)
            core::jobs().cancelRunning();
    };
    const books::PrintOutcome out = books::PrintMergeLetters(env, 1, doc("BODY"));
    EXPECT_EQ(out.result, JobResult::Cancelled);
    EXPECT_LT(out.totalEntries, 4);
    EXPECT_TRUE(textsWith(QStringLiteral("Smith")).isEmpty());
    EXPECT_EQ(state.PrintCancelled, 0);
}

namespace {

struct ScrivletPdf : MergePrint {
    // Members are set up in the order they are declared, so the printer has to stand before the
    // environment that is given it.
    platform::QtPrinter pdf{testing_support::pdfOnlySources(dirs.folders.program)};
    books::PrintEnvironment pdfEnv{state,     store,    pdf, env.setStatus, env.showPrinterIcon,
                                   env.yield, env.today};

    QString onlyPdf() {
        // Exactly one file may match: a run that opened a second document would leave two.
        const QStringList files = QDir(dirs.folders.program).entryList({"print-*.pdf"});
        EXPECT_EQ(files.size(), 1);
        const QString path = files.isEmpty() ? QString() : dirs.program(files.first());
        // With this variable set to a folder, the PDF is copied there under the test's name to be
        // looked at. QFile::copy does not overwrite, so an older copy stays.
        const QString keep = qEnvironmentVariable("TAVRO_KEEP_TEST_PDF");
        if (!keep.isEmpty() && !path.isEmpty())
            QFile::copy(path, keep + u'/' +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  QStringLiteral(".pdf"));
        // Runs of blanks and line breaks become single blanks. That is why the expected header has
        // one blank between its parts where five were printed.
        return testing_support::pdfText(path).value_or(QString()).simplified();
    }
};

} // namespace

TEST_F(ScrivletPdf, ADocumentReadsBackFromItsPdf) {
    SKIP_WITHOUT_PDFTOTEXT();
    // The greeting and 80 lines make 81 lines or 13.5 inches, which is more than one page and less
    // than two.
    const books::PrintOutcome out = books::PrintDocument(
        pdfEnv, doc(QString::fromUtf8("Dear Jürgen,\r\n") + lines(80), "/home/u/brief.txt"));
    EXPECT_EQ(out.result, JobResult::Printed);
    const QString text = onlyPdf();
    EXPECT_TRUE(text.contains(QStringLiteral("/HOME/U/BRIEF.TXT 12-27-2026 Page # 1 of 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page # 2 of 2")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Dear Jürgen,")));
    EXPECT_TRUE(text.contains(QStringLiteral("line 1 line 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("line 80")));
}

TEST_F(ScrivletPdf, AMergeRunIsOnePdfFile) {
    SKIP_WITHOUT_PDFTOTEXT();
    const books::PrintOutcome out = books::PrintMergeLetters(pdfEnv, 1, doc("We have moved."));
    EXPECT_EQ(out.result, JobResult::Printed);
    const QString text = onlyPdf();
    for (const char* name : {"Acme Tools", "Mr. Tom Baker", "Mr. Ann Brown", "Mr. John Smith"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(text.count(QStringLiteral("We have moved.")), 4);
}
