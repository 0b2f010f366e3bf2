/*
 * Runs PrintPlannerPage against a recording printer and checks what lands on which sheet: header,
 * body text, page count, status texts and the printer icon. The fixture builds a print environment
 * whose callbacks note what they are told, and sorts the recorded texts into header and body by
 * font size. Further tests cover cancelling, a refused job, a real PDF read back as text, and the
 * printer surface that the planner's other windows print on.
 */
#include "planner/planner_page_print.h"

#include "core/app_state.h"
#include "core/job_table.h"
#include "planner/printer_surface.h"
#include "planner/task_list_form.h"
#include "platform/profile_store.h"
#include "platform/qt_printer.h"
#include "testing/pdf_printer.h"
#include "testing/pdf_text.h"
#include "testing/recording_printer.h"
#include "testing/test_support.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

using namespace testing_support;
using Kind = testing_support::PrintRecord::Kind;
using platform::CivilDate;

namespace {

// The planner page on the recording printer: 10-point text is 1/6 inch a line, so 54 lines
// make the 9 inches of a page; the header's two 14-point lines count 0.467 inches.
class PlannerPagePrintTest : public ::testing::Test {
protected:
    TempFolders dirs;
    platform::ProfileStore store;
    AppState state;
    RecordingPrinter printer;
    QStringList statuses;
    QList<bool> icon;
    // Called whenever the job yields, so a test can act in the middle of a printout. Left empty,
    // nothing happens.
    std::function<void()> onYield;
    // The environment refers to the members above and its callbacks hold this fixture, so it is
    // declared after everything it uses.
    core::PrintEnvironment env{state,
                               store,
                               printer,
                               [this](const QString& s) { statuses.append(s); },
                               [this](bool shown) { icon.append(shown); },
                               [this] {
                                   // Calling an empty std::function throws, and most tests set no
                                   // hook.
                                   if (onYield)
                                       onYield();
                               },
                               CivilDate{1995, 7, 5}};

    PlannerPagePrintTest() { state.folders = dirs.folders; }

    core::PrintOutcome print(const QString& text) {
        planner::PlannerPage page;
        page.text = text;
        // The size must differ from the header's 14 points, because texts() tells header from body
        // by that alone.
        page.fontSize = 10;
        return planner::PrintPlannerPage(env, page);
    }
    // The header prints at 14 points and the body at the page's size. One header makes three
    // records: title, date and page number.
    std::vector<PrintRecord> texts(bool header) const {
        std::vector<PrintRecord> found;
        for (const PrintRecord& r : printer.records)
            if (r.kind == Kind::Text && (r.font.size == 14) == header)
                found.push_back(r);
        return found;
    }
    QStringList headers() const {
        QStringList h;
        for (const PrintRecord& r : texts(true))
            h << r.text;
        return h;
    }
    // Every body text in print order, joined without separators.
    QString body() const {
        // Line breaks leave no record of their own, so callers compare this with the source text
        // after removing its CR LF pairs.
        QString all;
        for (const PrintRecord& r : texts(false))
            all += r.text;
        return all;
    }
    static QString lines(int count, const char* stem = "Line") {
        QStringList l;
        for (int i = 1; i <= count; ++i)
            l << QStringLiteral("%1 %2").arg(QString::fromLatin1(stem)).arg(i, 4, 10, QChar(u'0'));
        return l.join(QStringLiteral("\r\n"));
    }
};

TEST_F(PlannerPagePrintTest, AnEmptyPagePrintsOneSheetWithTheHeaderOnly) {
    const core::PrintOutcome outcome = print(QString());
    EXPECT_EQ(outcome.result, core::JobResult::Printed);
    EXPECT_EQ(headers(),
              QStringList({"Tavelin     ", "Wednesday, July 05, 1995", "     Page # 1 of 1"}));
    EXPECT_TRUE(texts(false).empty());
    // The empty page returns before the piece loop but still goes through close(), so its document
    // is ended once and no second sheet is begun.
    EXPECT_EQ(printer.count(Kind::End), 1);
    EXPECT_EQ(printer.count(Kind::NewPage), 0);
    // The orientation is left alone.
    EXPECT_EQ(printer.count(Kind::Orientation), 0);
}

TEST_F(PlannerPagePrintTest, AShortPagePrintsOnOneSheetUnderTheHeaderInItsOwnLines) {
    print(QStringLiteral("Events of the Day:\r\nDentist\r\nLunch with Mr.  John Smith"));
    const auto head = texts(true);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_DOUBLE_EQ(head[0].x, 0.5);
    // The title is 12 characters of 14/120 inch and ends at 0.5 + 1.4 = 1.9 inches. A zone is 14
    // such characters, 1.633 inches, so the next zone begins at 3.267.
    EXPECT_DOUBLE_EQ(head[0].y, 0.5);
    // The date stands in the next print zone after the title (zones of 14 characters).
    EXPECT_NEAR(head[1].x, 2 * 14 * 14 / 120.0, 1e-9);
    const auto lines = texts(false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Events of the Day:");
    EXPECT_DOUBLE_EQ(lines[0].x, 0);
    EXPECT_DOUBLE_EQ(lines[0].y, 1);
    // The body starts at 1 inch, and the third line lies two lines of 1/6 inch below it.
    EXPECT_NEAR(lines[2].y, 1 + 2 / 6.0, 1e-9);
    EXPECT_EQ(lines[2].text, "Lunch with Mr.  John Smith");
    EXPECT_TRUE(statuses.contains("Printing: Calendar    Page 1 of 1"));
    EXPECT_EQ(statuses.last(), "Tavelin");
    EXPECT_EQ(icon, QList<bool>({true, false}));
}

TEST_F(PlannerPagePrintTest, AnEstimateJustAboveOnePageGivesASecondSheetWithTheHeader) {
    // 52 lines and the header are 9.13 inches: two pages, although the text fits on one.
    print(lines(52));
    // The filter keeps one record of the three each header makes, so the list has one entry per
    // sheet.
    EXPECT_EQ(headers().filter("Page #"),
              QStringList({"     Page # 1 of 2", "     Page # 2 of 2"}));
    EXPECT_EQ(printer.count(Kind::NewPage), 1);
    // The first piece grows until it holds the whole text, so the second sheet has its header and
    // no body text.
    for (const PrintRecord& r : texts(false))
        EXPECT_EQ(r.sheet, 1) << r.text.toStdString();
    EXPECT_EQ(body(), lines(52).remove(QStringLiteral("\r\n")));
}

TEST_F(PlannerPagePrintTest, NoCharacterIsLostBetweenPiecesOverManyPages) {
    const QString text = lines(200);
    const core::PrintOutcome outcome = print(text);
    // 200 lines are 33.33 inches; with 0.467 for the header that is 33.8, or 3.76 pages of 9
    // inches, counted as 4.
    EXPECT_EQ(outcome.pageCount, 4);
    EXPECT_EQ(outcome.pages, 4);
    EXPECT_EQ(body(), QString(text).remove(QStringLiteral("\r\n")));
    EXPECT_EQ(headers().filter("Page #").last(), "     Page # 4 of 4");
    // Each piece starts at the top of the body of its page.
    int sheet = 0;
    for (const PrintRecord& r : texts(false)) {
        // Sheets count from 1, so starting at 0 makes the very first record count as the top of a
        // new sheet. Later records on the same sheet are lower down and are not checked.
        if (r.sheet != sheet) {
            sheet = r.sheet;
            EXPECT_DOUBLE_EQ(r.y, 1) << r.text.toStdString();
        }
    }
}

TEST_F(PlannerPagePrintTest, APieceThatEndsInsideALineLosesNoCharacterOfTheNext) {
    // The first piece starts a third of the text long: past the short lines, it ends inside
    // the long one.
    QString text = lines(100, "a");
    // The words extend the hundredth short line, since no CR LF stands before them. The text comes
    // to 3207 characters on two counted pages, so the first piece takes 3207 / 3 + 1 = 1070, well
    // past the 798 of the short lines and already taller than a page.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral(" word%1").arg(i, 3, 10, QChar(u'0'));
    text += QStringLiteral("\r\nthe end");
    print(text);
    EXPECT_EQ(body(), QString(text).remove(QStringLiteral("\r\n")));
}

TEST_F(PlannerPagePrintTest, TextBeyondTheEstimatedPageCountStillPrints) {
    // Each piece takes 53 lines and a character; the estimate counts 54 lines a page.
    const QString text = lines(3180, "L");
    const core::PrintOutcome outcome = print(text);
    // The estimate is (530 + 0.467) / 9 = 58.9, counted as 59. At about 53 lines a piece, 59
    // pieces reach only some 3127 of the 3180 lines; the loop must run on while text is left.
    EXPECT_EQ(outcome.pageCount, 59);
    EXPECT_EQ(body(), QString(text).remove(QStringLiteral("\r\n")));
    EXPECT_TRUE(texts(false).back().text.endsWith("L 3180"));
}

TEST_F(PlannerPagePrintTest, TheHeaderDateIsThePlannersOwnUnderAnyLocale) {
    // A default-made QLocale is a copy of the current default. It is put back right after
    // printing, so later tests in the same process do not run under the German one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    print(QStringLiteral("x"));
    QLocale::setDefault(saved);
    EXPECT_TRUE(headers().contains("Wednesday, July 05, 1995"));
}

TEST_F(PlannerPagePrintTest, AClickOnThePrinterIconStopsThePrintoutAtTheNextPiece) {
    // The first yield comes while the first piece is still growing. The print loop then leaves
    // before printing that piece, so only the header has reached the printer.
    onYield = [] { core::jobs().cancelRunning(); };
    const core::PrintOutcome outcome = print(lines(200));
    EXPECT_EQ(outcome.result, core::JobResult::Cancelled);
    EXPECT_TRUE(texts(false).empty());
    EXPECT_TRUE(statuses.contains("Print Job Canceled"));
    EXPECT_EQ(statuses.last(), "Tavelin");
    // The cancel mark must not outlast the job, or it could stop the next one.
    EXPECT_EQ(state.PrintCancelled, 0);
}

TEST_F(PlannerPagePrintTest, AnotherJobRunningRefusesThePageBeforeAnythingIsPrinted) {
    // Kept in a local so that the other job is still running when print() tries to open its own.
    const core::JobHandle other =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    EXPECT_EQ(print(QStringLiteral("x")).result, core::JobResult::Refused);
    EXPECT_TRUE(printer.records.empty());
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(PlannerPagePrintTest, APdfOfThePageReadsBack) {
    SKIP_WITHOUT_PDFTOTEXT();
    platform::QtPrinter pdf{testing_support::pdfOnlySources(dirs.folders.program)};
    // Only the printer differs from the fixture's environment; callbacks and date are shared, so
    // the expected header stays the same.
    core::PrintEnvironment pdfEnv{state,     store,    pdf, env.setStatus, env.showPrinterIcon,
                                  env.yield, env.today};
    planner::PlannerPage page;
    page.text = QString::fromUtf8("Events of the Day:\r\nLunch with Jürgen Müller\r\n") + lines(80);
    page.fontName = QStringLiteral("Liberation Sans");
    page.fontSize = 10;
    const core::PrintOutcome outcome = planner::PrintPlannerPage(pdfEnv, page);
    ASSERT_EQ(outcome.result, core::JobResult::Printed);
    const QStringList files = QDir(dirs.folders.program).entryList({"print-*.pdf"});
    // The file's name is not known beforehand, so exactly one match is needed before the first is
    // opened.
    ASSERT_EQ(files.size(), 1);
    const auto text = pdfText(dirs.program(files.first()));
    ASSERT_TRUE(text.has_value());
    // Text read from a PDF comes with its own line breaks and runs of blanks. Folding them into
    // single blanks lets whole phrases be searched.
    const QString flat = text->simplified();
    EXPECT_TRUE(flat.contains("Tavelin")) << flat.left(200).toStdString();
    EXPECT_TRUE(flat.contains("Wednesday, July 05, 1995"));
    EXPECT_TRUE(flat.contains("Page # 1 of 2"));
    EXPECT_TRUE(flat.contains("Page # 2 of 2"));
    EXPECT_TRUE(flat.contains(QString::fromUtf8("Lunch with Jürgen Müller")));
    EXPECT_TRUE(flat.contains("Line 0080"));
    // When set, this names a folder that receives a copy of the PDF to look at. QFile::copy does
    // not replace a file already there.
    const QString keep = qEnvironmentVariable("TAVRO_KEEP_TEST_PDF");
    if (!keep.isEmpty())
        QFile::copy(dirs.program(files.first()), keep + QStringLiteral("/planner-page.pdf"));
}

// The planner windows' printouts on the program's printer.
TEST(PrinterSurface, PrintsWhereTheLayoutSaysAndHoldsThePrinterWhileItPrints) {
    auto printer = std::make_shared<RecordingPrinter>();
    QStringList told;
    const planner::PrintSurfaceFactory factory =
        planner::printerSurfaces([printer] { return printer; }, QStringLiteral("the task list"),
                                 [&](const QString& m) { told << m; });
    {
        // The surface holds the direct-print job for as long as it lives. The inner block ends
        // that life, and the idle check after it shows the job was given back.
        std::unique_ptr<planner::PrintSurface> surface = factory();
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(core::jobs().isRunning(core::Job::DirectPrint));
        EXPECT_EQ(core::jobs().printJobName(), "the task list");
        // A second printout while this one runs is refused.
        EXPECT_EQ(factory(), nullptr);
        planner::TaskListForm::print({"Buy milk", "Call Bob"}, CivilDate{1995, 7, 5}, *surface);
        EXPECT_DOUBLE_EQ(surface->pageHeight(), 10.5);
        EXPECT_TRUE(surface->endDoc().ok());
    }
    EXPECT_TRUE(core::jobs().idle());
    EXPECT_TRUE(printer->plainText().contains("Buy milk"));
    EXPECT_TRUE(printer->plainText().contains("Call Bob"));
    EXPECT_EQ(printer->count(Kind::End), 1);
    // An empty family is the printer's default font.
    for (const PrintRecord& r : printer->records) {
        if (r.kind == Kind::Text) {
            EXPECT_FALSE(r.font.name.isEmpty());
        }
    }

    // The failure comes out at endDoc(), as a status with the printer's own text; placing and
    // printing text before it report nothing.
    printer->failNextDocument = QStringLiteral("The printer is out of paper.");
    std::unique_ptr<planner::PrintSurface> surface = factory();
    surface->moveTo(1, 2);
    surface->printText(QStringLiteral("x"));
    const platform::Status sent = surface->endDoc();
    EXPECT_FALSE(sent.ok());
    EXPECT_TRUE(sent.error().contains("out of paper"));
    EXPECT_EQ(factory.operator bool(), true);
    EXPECT_EQ(planner::printerSurfaces([] { return nullptr; }, QStringLiteral("x"))(), nullptr);
}

} // namespace
