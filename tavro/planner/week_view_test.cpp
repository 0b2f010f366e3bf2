/*
 * Checks the seven-day week at three levels: the day records that WeekView::days builds from a
 * date and the day files, the layout that WeekView::print draws on a recording surface, and the
 * window, driven by its buttons and read through its labels. The fixture supplies the temporary
 * folders and the store, and puts Qt and the C library under German settings for the length of a
 * test. Message boxes and printers are recorded, so the printing tests can choose the answers and
 * look at what came out.
 */
#include "planner/day_file.h"
#include "planner/planner_dates.h"
#include "planner/print_surface.h"
#include "planner/recording_printer_test_support.h"
#include "planner/week_view.h"
#include "planner/week_view_form.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <clocale>

using planner::RecordingPrintSurface;
using planner::WeekView;
using planner::WeekViewForm;
using platform::CivilDate;
using testing_support::MessageBoxes;
using testing_support::TempFolders;

namespace {

// The host's date settings must not reach the week: run under a German locale, where the
// short date reads day first and the month names are German.
class WeekViewTest : public ::testing::Test {
protected:
    // Qt and the C library keep separate locales, so both are switched; a date formatted through
    // either one would otherwise go unnoticed.
    void SetUp() override {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The name is copied into oldC_ because a later setlocale call may overwrite the string
        // returned here.
        const char* old = std::setlocale(LC_ALL, nullptr);
        oldC_ = old ? old : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    // Both locales belong to the whole process and would otherwise carry over into the tests that
    // run next.
    void TearDown() override {
        QLocale::setDefault(saved_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }

    // A failed ASSERT here leaves just this helper: the failure is recorded and the calling test
    // goes on.
    void storePage(const CivilDate& date, const QString& page) {
        ASSERT_TRUE(planner::DayFile::write(store, planner::dayFilePath(temp.folders, date),
                                            planner::calendarFilePath(temp.folders),
                                            planner::longDate(date), page));
    }
    // A missing label records a failure and reads as empty, so the test reports it instead of
    // following a null pointer.
    QString label(const QWidget& w, const QString& name) {
        const auto* l = w.findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        return l ? l->text() : QString();
    }

    // Googletest builds a new fixture object for each test, so day files stored by one test are
    // not there for the next.
    TempFolders temp;
    platform::ProfileStore store;
    QLocale saved_;
    std::string oldC_;
};

TEST_F(WeekViewTest, SevenDaysAcrossTheYearEndReadTheirOwnDayFiles) {
    // Each day file holds its own name, so a day that reads another's file shows.
    for (int k = 0; k < 7; ++k) {
        const CivilDate date = CivilDate{1994, 12, 29}.addDays(k);
        storePage(date, planner::dayFileName(date));
    }
    const WeekView::Days week = WeekView::days(store, temp.folders, {1994, 12, 29});
    // The year turns between k = 2 and k = 3, in the caption (94 to 95) and in the file name,
    // which carries the full year: 1 January 1995 is Ja011995.dat.
    const char* const expected[7][3] = {
        {"29-Dec-94", "Thursday", "De291994.dat"},  {"30-Dec-94", "Friday", "De301994.dat"},
        {"31-Dec-94", "Saturday", "De311994.dat"},  {"01-Jan-95", "Sunday", "Ja011995.dat"},
        {"02-Jan-95", "Monday", "Ja021995.dat"},    {"03-Jan-95", "Tuesday", "Ja031995.dat"},
        {"04-Jan-95", "Wednesday", "Ja041995.dat"},
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(week[k].caption, QString::fromLatin1(expected[k][0])) << k;
        EXPECT_EQ(week[k].weekday, QString::fromLatin1(expected[k][1])) << k;
        EXPECT_EQ(week[k].text, QString::fromLatin1(expected[k][2])) << k;
    }
}

TEST_F(WeekViewTest, CaptionsFollowTheCalendar) {
    // The column counts days from the first: 28 February 1996 plus 2 is 1 March, as 1996 has a
    // leap day. 1900 has none and 2000 has one, though both print as "00"; the file name tells
    // them apart. May and July have the codes MY and JL, so May does not collide with March (Ma).
    const struct {
        CivilDate first;
        int column;
        const char* caption;
        const char* file;
    } cases[] = {
        {{1996, 2, 28}, 1, "29-Feb-96", "Fe291996.dat"}, // leap day
        {{1996, 2, 28}, 2, "01-Mar-96", "Ma011996.dat"},
        {{1995, 2, 28}, 1, "01-Mar-95", "Ma011995.dat"},
        {{2000, 2, 28}, 1, "29-Feb-00", "Fe292000.dat"},
        {{1900, 2, 28}, 1, "01-Mar-00", "Ma011900.dat"},
        {{2000, 1, 5}, 0, "05-Jan-00", "Ja052000.dat"},
        {{1995, 5, 1}, 2, "03-May-95", "MY031995.dat"},
        {{1995, 7, 1}, 4, "05-Jul-95", "JL051995.dat"},
    };
    for (const auto& c : cases) {
        const WeekView::Days week = WeekView::days(store, temp.folders, c.first);
        EXPECT_EQ(week[c.column].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(planner::dayFileName(week[c.column].date), QString::fromLatin1(c.file));
    }
}

TEST_F(WeekViewTest, DayTexts) {
    // A day file written with another case of its month code is found all the same.
    TempFolders::write(temp.program(QStringLiteral("My031995.dat")),
                       "[Text]\r\nText=Meeting Chr$(13) Lunch\r\n");
    TempFolders::write(temp.program(QStringLiteral("MY041995.dat")), "[Text]\r\nText=\r\n");
    TempFolders::write(temp.program(QStringLiteral("MY051995.dat")), "[Start]\r\nText1=Start\r\n");
    // Columns 0 to 2 read the three files above, 3 to 5 May, and column 3 falls on a day without a
    // file.
    const WeekView::Days week = WeekView::days(store, temp.folders, {1995, 5, 3});
    // The Chr$(13) mark becomes a line break and takes the space after it along; the space before
    // it stays.
    EXPECT_EQ(week[0].text, QStringLiteral("Meeting \r\nLunch"));
    EXPECT_EQ(week[1].text, QStringLiteral("Events of the Day:")); // empty text
    EXPECT_EQ(week[2].text, QStringLiteral("Events of the Day:")); // no [Text]
    EXPECT_EQ(week[3].text, QStringLiteral("Events of the Day:")); // no file
}

TEST_F(WeekViewTest, DaysPastTheCalendarHaveNoDate) {
    // The calendar ends with 31 December 9999, which is column 1 here, so column 2 is the first
    // day without a date.
    const WeekView::Days week = WeekView::days(store, temp.folders, {9999, 12, 30});
    EXPECT_EQ(week[1].caption, QStringLiteral("31-Dec-99"));
    EXPECT_TRUE(week[2].caption.isEmpty());
    EXPECT_EQ(week[2].text, QStringLiteral("Events of the Day:"));
    // Nothing outside the program folder is read for a day without a date.
    EXPECT_TRUE(planner::dayFilePath(temp.folders, week[2].date).isEmpty());
}

TEST_F(WeekViewTest, PrintsInTwoSizes) {
    // No day files exist in this test; the first page is set by hand, and the other days keep the
    // default text.
    WeekView::Days week = WeekView::days(store, temp.folders, {1994, 12, 29});
    week[0].text = QStringLiteral("Meeting \r\nLunch");
    const struct {
        WeekView::PrintSize size;
        double title, body;
    } sizes[] = {{WeekView::PrintSize::Full, 14.5, 11}, {WeekView::PrintSize::Small, 11, 8}};
    for (const auto& s : sizes) {
        RecordingPrintSurface surface(1000); // one page
        WeekView::print(week, s.size, surface);
        ASSERT_GE(surface.texts.size(), 4u);
        const auto& title = surface.texts[0];
        EXPECT_EQ(title.text, QStringLiteral("Week at a Glance"));
        EXPECT_EQ(title.font, (planner::PrintFont{QStringLiteral("Arial"), s.title, false}));
        // A line is 1.2 times the point size high, at 72 points to the inch: 11 points give 13.2 /
        // 72, about 0.183 inch.
        const double titleLine = s.title * 1.2 / 72, bodyLine = s.body * 1.2 / 72;

        // Below the title and two empty lines: the first day in bold, an empty line, its page.
        const auto& heading = surface.texts[1];
        EXPECT_EQ(heading.text, QStringLiteral("Thursday    29-Dec-94"));
        EXPECT_EQ(heading.font, (planner::PrintFont{QStringLiteral("Arial"), s.body, true}));
        // The title takes one title line and the two empty lines are as high: in full size the
        // heading starts at 3 x 0.2417 = 0.725 inch.
        EXPECT_DOUBLE_EQ(heading.y, 3 * titleLine);
        EXPECT_EQ(surface.texts[2].text, QStringLiteral("Meeting "));
        EXPECT_FALSE(surface.texts[2].font.bold);
        EXPECT_DOUBLE_EQ(surface.texts[2].y, heading.y + 2 * bodyLine);
        EXPECT_EQ(surface.texts[3].text, QStringLiteral("Lunch"));
        EXPECT_DOUBLE_EQ(surface.texts[3].y, heading.y + 3 * bodyLine);
        // A rule 0.05 inch under the page, across 7.9 inches; two empty lines to the next day.
        ASSERT_EQ(surface.lines.size(), 7u);
        EXPECT_DOUBLE_EQ(surface.lines[0].y1, heading.y + 4 * bodyLine + 0.05);
        EXPECT_DOUBLE_EQ(surface.lines[0].x2, 7.9);
        EXPECT_EQ(surface.texts[4].text, QStringLiteral("Friday    30-Dec-94"));
        EXPECT_DOUBLE_EQ(surface.texts[4].y, heading.y + 6 * bodyLine);
        EXPECT_EQ(surface.texts.back().text, QStringLiteral("Events of the Day:"));
        EXPECT_EQ(surface.documentsEnded, 0); // the caller ends the document
    }
}

TEST_F(WeekViewTest, APrintoutLongerThanAPageGoesOnToTheNext) {
    WeekView::Days week = WeekView::days(store, temp.folders, {1994, 12, 29});
    QStringList lines;
    // Sixty body lines of 11 points need about 11 inches, more than the 10 inches of a page, so
    // this one day must be split.
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line %1").arg(i);
    week[3].text = lines.join(QStringLiteral("\r\n"));
    RecordingPrintSurface surface(10);
    WeekView::print(week, WeekView::PrintSize::Full, surface);
    EXPECT_GE(surface.page, 1);
    for (const auto& t : surface.texts) {
        EXPECT_GE(t.y, 0);
        // The whole height of a line must fit, not just its top; 1e-9 allows for rounding in the
        // summed positions.
        EXPECT_LE(t.y + 11 * 1.2 / 72, 10 + 1e-9) << t.text.toStdString();
    }
    // The line that did not fit starts the next page at its top.
    bool startsPage = false;
    // Two neighbouring texts with different page numbers mark a page break. The flag starts as
    // false, so a printout without a break fails too.
    for (size_t i = 1; i < surface.texts.size(); ++i)
        if (surface.texts[i].page != surface.texts[i - 1].page)
            startsPage = surface.texts[i].y == 0;
    EXPECT_TRUE(startsPage);
}

TEST_F(WeekViewTest, TheWindowShowsAndMovesTheSpan) {
    storePage({1994, 12, 29}, QStringLiteral("Meeting\r\nLunch"));
    WeekViewForm form(store, temp.folders, {1994, 12, 29});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Week at a Glance..."));
    // One day is spread over three labels: the first has its caption in Label8, its weekday in
    // Label15_0 and its text in Label1. Label14 is thus the caption of the seventh day.
    EXPECT_EQ(label(form, QStringLiteral("Label8")), QStringLiteral("29-Dec-94"));
    EXPECT_EQ(label(form, QStringLiteral("Label14")), QStringLiteral("04-Jan-95"));
    EXPECT_EQ(label(form, QStringLiteral("Label15_0")), QStringLiteral("Thursday"));
    // The page was stored without a space before the break; it comes back with one, and the label
    // has a bare \n where the page has \r\n.
    EXPECT_EQ(label(form, QStringLiteral("Label1")), QStringLiteral("Meeting \nLunch"));
    EXPECT_EQ(label(form, QStringLiteral("Label2")), QStringLiteral("Events of the Day:"));

    auto* forward = form.findChild<QPushButton*>(QStringLiteral("Command3"));
    auto* back = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(forward && back);
    // Seven single steps move the span by a full week, from 29 December to 5 January; seven steps
    // back must restore both the dates and the page.
    for (int i = 0; i < 7; ++i)
        forward->click();
    EXPECT_EQ(label(form, QStringLiteral("Label8")), QStringLiteral("05-Jan-95"));
    EXPECT_EQ(label(form, QStringLiteral("Label14")), QStringLiteral("11-Jan-95"));
    for (int i = 0; i < 7; ++i)
        back->click();
    EXPECT_EQ(label(form, QStringLiteral("Label8")), QStringLiteral("29-Dec-94"));
    EXPECT_EQ(label(form, QStringLiteral("Label1")), QStringLiteral("Meeting \nLunch"));

    // The user's date settings are neither read nor changed.
    EXPECT_FALSE(QDir(temp.folders.windows).exists(QStringLiteral("WIN.INI")));
}

TEST_F(WeekViewTest, TheUsersDateSettingsStayAsTheyAre) {
    const QByteArray winIni = "[intl]\r\nsShortDate=dd.MM.yy\r\niDate=1\r\n";
    TempFolders::write(temp.windows(QStringLiteral("WIN.INI")), winIni);
    WeekViewForm form(store, temp.folders, {1996, 2, 28});
    form.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // One step makes 29 February the first day, so the second caption is 1 March; the user's own
    // format would give 01.03.96.
    EXPECT_EQ(label(form, QStringLiteral("Label9")), QStringLiteral("01-Mar-96"));
    EXPECT_EQ(TempFolders::read(temp.windows(QStringLiteral("WIN.INI"))), winIni);
}

TEST_F(WeekViewTest, TheWindowSnapsBackWhenDraggedTooLarge) {
    WeekViewForm form(store, temp.folders, {1995, 7, 5});
    // Width and height are limited separately: 800 x 400 loses width alone, 600 x 700 height
    // alone. A width of 648 or a height of 489 is already too large and falls back to 647 or 488.
    const struct {
        int width, height, keptWidth, keptHeight;
    } cases[] = {
        {800, 400, 647, 400}, // 12000 twips wide
        {648, 489, 647, 488}, // at the limits
        {647, 488, 647, 488}, // just under them
        {600, 700, 600, 488},
    };
    for (const auto& c : cases) {
        // The window is never shown and no event loop runs, so the limit must already hold when
        // resize returns.
        form.resize(c.width, c.height);
        EXPECT_EQ(form.width(), c.keptWidth) << c.width;
        EXPECT_EQ(form.height(), c.keptHeight) << c.height;
    }
}

TEST_F(WeekViewTest, PrintingAsksForTheSize) {
    MessageBoxes boxes;
    testing_support::RecordingPrinter printer;
    WeekViewForm form(store, temp.folders, {1994, 12, 29});
    form.setPrinter(printer.factory());
    auto* button = form.findChild<QToolButton*>(QStringLiteral("TButton1"));
    ASSERT_NE(button, nullptr);

    // Yes means the smaller size, whose title has 11 points, and No the full size with 14.5;
    // Cancel must not even open a document.
    const struct {
        platform::Answer answer;
        double titleSize; // 0: nothing printed
    } answers[] = {
        {platform::Answer::Cancel, 0}, {platform::Answer::Yes, 11}, {platform::Answer::No, 14.5}};
    for (const auto& a : answers) {
        printer.documents.clear();
        boxes.shown.clear();
        boxes.answer = [&](const platform::MessageBoxRequest&) { return a.answer; };
        button->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Would you like to print the Week at a Glance in a smaller size "
                                 "so that it will fit in a planner or pocket calendar?"));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Print Style"));
        EXPECT_EQ(boxes.shown[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Question);
        if (a.titleSize == 0) {
            EXPECT_TRUE(printer.documents.empty());
            continue;
        }
        ASSERT_EQ(printer.documents.size(), 1u);
        const auto& document = *printer.documents[0];
        // WeekView::print leaves the document open, so ending it, exactly once, falls to the
        // window.
        EXPECT_EQ(document.documentsEnded, 1);
        EXPECT_EQ(document.texts[0].font.pointSize, a.titleSize);
        EXPECT_EQ(document.texts[1].text, QStringLiteral("Thursday    29-Dec-94"));
    }
}

TEST_F(WeekViewTest, APrinterThatFailsSaysSo) {
    MessageBoxes boxes;
    // The size question gets No, so that printing goes ahead; the error box that follows gets Ok.
    boxes.answer = [](const platform::MessageBoxRequest& r) {
        return r.title == QStringLiteral("Print Style") ? platform::Answer::No
                                                        : platform::Answer::Ok;
    };
    WeekViewForm form(store, temp.folders, {1994, 12, 29});
    form.printWeek(); // no printer at all
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              QStringLiteral("The printer cannot be opened, so nothing was printed."));

    // The boxes from the first attempt are not cleared, so the second question and its error are
    // numbers 3 and 4.
    testing_support::RecordingPrinter printer;
    printer.endResult = platform::Status::failure(QStringLiteral("Printer out of paper."));
    form.setPrinter(printer.factory());
    form.printWeek();
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[3].text, QStringLiteral("Printer out of paper."));
}

} // namespace
