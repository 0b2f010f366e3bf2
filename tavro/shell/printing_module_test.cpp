// The main window's print commands, each by its own road (button, menu item, shortcut), on a
// recording printer: what they print, the printer icon and its cancel, and what arrives
// while a job runs (another print command, Exit, the close box).

#include "books/entries/pim_view.h"
#include "books/printing/print_commands.h"
#include "books/printing/print_style_dialog.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/job_table.h"
#include "shell/calendar_window.h"
#include "shell/main_window_fixture.h"
#include "shell/printing_module.h"
#include "testing/recording_printer.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using testing_support::MainWindowTest;
using testing_support::PrintRecord;
using testing_support::RecordingPrinter;
using testing_support::TempFolders;
using Choice = PrintStyleDialog::BookChoice;

// A recorder that runs a step once, when the job prints its first text after the step was set.
class SpyPrinter : public RecordingPrinter {
public:
    std::function<void()> onText;

protected:
    void drawText(double x, double y, const platform::PrinterFont& font,
                  const QString& text) override {
        RecordingPrinter::drawText(x, y, font, text);
        if (onText)
            std::exchange(onText, nullptr)();
    }
};

class CalendarPrintingTest : public MainWindowTest {
protected:
    std::shared_ptr<SpyPrinter> printer = std::make_shared<SpyPrinter>();
    int printersAsked = 0;

    void startPrinting() {
        // Two entries in the Yellow Pages, one in the White Pages.
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\nAbel, Bo=Abel, Bo\r\n"
                           "[Adams, Ann]\r\nFirst=Ann\r\nLast=Adams\r\nPhone=555-0100\r\n"
                           "[Abel, Bo]\r\nFirst=Bo\r\nLast=Abel\r\nPhone=555-0101\r\n");
        TempFolders::write(temp.program(QStringLiteral("WNAMES.DAB")),
                           "[WName]\r\nWhite, Wu=White, Wu\r\n[White, Wu]\r\nFirst=Wu\r\n"
                           "Last=White\r\n");
        start();
        window->setPrinterFactory([this] {
            ++printersAsked;
            return std::static_pointer_cast<platform::Printer>(printer);
        });
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    PrintStyleDialog* form() { return window->features().printing->commands().dialog(); }
    void printYellowPages() {
        ASSERT_TRUE(form()->isVisible());
        form()->setBookChoice(Choice::YellowPages);
        form()->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    int documents() const { return printer->count(PrintRecord::Kind::Begin); }
    QStringList textsWith(const QString& part) const { return printer->texts().filter(part); }
    // Runs `step` at the job's next yield point, once the job has printed its first text.
    void atTheNextYieldPoint(std::function<void()> step) {
        printer->onText = [step = std::move(step)] { QTimer::singleShot(0, step); };
    }
    void pressPrinterIcon() {
        QWidget* icon = control("Image8");
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), icon->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(icon, &press);
    }
};

// The report and the listing, by button and by menu item: Form6, then the job with its status
// and the printer icon while it runs.
TEST_F(CalendarPrintingTest, ReportsAndListingsByEachRoad) {
    struct Road {
        const char* control;
        bool menuItem;
        const char* status; // what the status line says while the job prints
    };
    const Road roads[] = {
        {"TButton10", false, "Printing: Complete Report"},
        {"repprnt", true, "Printing: Complete Report"},
        {"TButton1", false, "Printing: Phone Listing"},
        {"plprint", true, "Printing: Phone Listing"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.control);
        startPrinting();
        printer->records.clear();
        window->ShowView(Calendar::Pim);
        if (road.menuItem)
            action(road.control)->trigger();
        else
            control<QToolButton>(road.control)->click();
        QString status;
        bool iconShown = false;
        atTheNextYieldPoint([&] {
            status = text("Label5");
            iconShown = control("Image8")->isVisibleTo(window.get());
        });
        printYellowPages();
        EXPECT_EQ(documents(), 1);
        EXPECT_EQ(printer->count(PrintRecord::Kind::End), 1);
        EXPECT_EQ(textsWith(QStringLiteral("Adams")).size(), 1);
        EXPECT_TRUE(textsWith(QStringLiteral("White")).isEmpty());
        EXPECT_TRUE(status.startsWith(QString::fromLatin1(road.status))) << status.toStdString();
        EXPECT_TRUE(iconShown);
        EXPECT_FALSE(control("Image8")->isVisibleTo(window.get()));
        EXPECT_EQ(text("Label5"), QStringLiteral("Tavelin"));
        EXPECT_FALSE(form()->isVisible());
    }
    // Every job asked the one printer the window has.
    EXPECT_GE(printersAsked, 1);
}

// The printed entry by its button and its item (Ctrl+Y from the entry list): no dialog.
TEST_F(CalendarPrintingTest, TheCurrentEntryByButtonItemAndShortcut) {
    startPrinting();
    window->ShowView(Calendar::Pim);
    auto* list = control<QListWidget>("List1");
    list->setCurrentItem(list->findItems(QStringLiteral("Adams, Ann"), Qt::MatchExactly).value(0));
    ASSERT_EQ(window->pim().selectedEntry(), QStringLiteral("Adams, Ann"));

    control<QToolButton>("TButton13")->click();
    action("prntentry")->trigger();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(documents(), 3);
    EXPECT_EQ(textsWith(QStringLiteral("Adams")).size(), 3);
    EXPECT_TRUE(textsWith(QStringLiteral("Abel")).isEmpty());
    EXPECT_FALSE(form()->isVisible());
}

// The print button: the planner page in the Planner view (through the planner's hook), the
// listing in the P.I.M. view, nothing in the Dialer view. Ctrl+L in the Planner view prints
// the planner page: the shortcut does not open "PI&M", so the view stays.
TEST_F(CalendarPrintingTest, ThePrintButtonDependsOnTheView) {
    startPrinting();
    int plannerPages = 0;
    window->features().printing->setPlannerPagePrint([&] { ++plannerPages; });
    auto* print = control<QToolButton>("TButton1");
    print->click();
    EXPECT_EQ(plannerPages, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    control("Text1")->setFocus();
    QTest::keyClick(control("Text1"), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(plannerPages, 2);
    EXPECT_EQ(window->currentView(), Calendar::Planner);
    EXPECT_FALSE(form()->isVisible());

    window->ShowView(Calendar::Dialer);
    print->click();
    EXPECT_EQ(plannerPages, 2);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_FALSE(state.ListingPrintRequested);

    window->ShowView(Calendar::Pim);
    print->click();
    EXPECT_TRUE(form()->isVisible());
    EXPECT_TRUE(state.ListingPrintRequested);
    EXPECT_EQ(plannerPages, 2);
    form()->findChild<QPushButton*>(QStringLiteral("Command2"))->click(); // "&Cancel"
    EXPECT_EQ(documents(), 0);
}

// "&Merge Print Scrivlet" only requests: the small dialog; the letters come with the editor.
TEST_F(CalendarPrintingTest, TheMergePrintItemRequestsTheMergeLetters) {
    startPrinting();
    action("mergeprntmnu")->trigger();
    EXPECT_TRUE(state.MergePrintRequested);
    EXPECT_TRUE(form()->isVisible());
    window->editor().setText(QStringLiteral("We have moved."));
    printYellowPages();
    EXPECT_FALSE(state.MergePrintRequested);
    // The editor prints one letter per entry, Abel's first, in one document.
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(printer->plainText().count(QStringLiteral("We have moved.")), 2);
    EXPECT_LT(printer->plainText().indexOf(QStringLiteral("Bo Abel")),
              printer->plainText().indexOf(QStringLiteral("Ann Adams")));
}

// A press on the printer icon while a report runs: no further entry, the document aborted,
// the icon hidden.
TEST_F(CalendarPrintingTest, ThePrinterIconCancelsTheRunningJob) {
    startPrinting();
    control<QToolButton>("TButton10")->click();
    QString status;
    atTheNextYieldPoint([&] {
        pressPrinterIcon();
        status = text("Label5");
    });
    printYellowPages();
    EXPECT_EQ(status, QStringLiteral("Print Job Canceled"));
    EXPECT_TRUE(printer->table().contains(QStringLiteral("abort")));
    // The entries sort Abel before Adams: the cancel came before the second one.
    EXPECT_TRUE(textsWith(QStringLiteral("Adams")).isEmpty());
    EXPECT_FALSE(control("Image8")->isVisibleTo(window.get()));
    EXPECT_EQ(state.PrintCancelled, 0);
    EXPECT_EQ(text("Label5"), QStringLiteral("Tavelin"));
}

// Ctrl+Y and the print buttons at a yield point of a running report are refused, never mixed
// into the report.
TEST_F(CalendarPrintingTest, PrintCommandsDuringAJobAreRefused) {
    startPrinting();
    window->ShowView(Calendar::Pim);
    auto* list = control<QListWidget>("List1");
    list->setCurrentItem(list->findItems(QStringLiteral("Adams, Ann"), Qt::MatchExactly).value(0));
    control<QToolButton>("TButton10")->click();
    QStringList refusals;
    atTheNextYieldPoint([&] {
        action("prntentry")->trigger();
        refusals << text("Label5");
        control<QToolButton>("TButton1")->click();
        refusals << text("Label5");
    });
    printYellowPages();
    ASSERT_EQ(refusals.size(), 2);
    for (const QString& r : refusals)
        EXPECT_TRUE(r.startsWith(u"Not printed: the complete report is still printing."))
            << r.toStdString();
    EXPECT_EQ(documents(), 1);
    EXPECT_FALSE(state.ListingPrintRequested);
    EXPECT_FALSE(core::jobs().isRunning(core::Job::PrintJob));
}

// Exit or the close box at a yield point: the running document is ended first (aborted), and
// the program ends only once the job has returned.
TEST_F(CalendarPrintingTest, ExitAndCloseWaitForTheRunningJob) {
    for (const bool exitButton : {true, false}) {
        SCOPED_TRACE(exitButton ? "Exit" : "close box");
        startPrinting();
        QSignalSpy ended(window.get(), &Calendar::programEnded);
        control<QToolButton>("TButton10")->click();
        bool endedDuringJob = true;
        atTheNextYieldPoint([&] {
            if (exitButton)
                control<QToolButton>("TButton2")->click();
            else
                window->close();
            endedDuringJob = ended.count() > 0;
        });
        printYellowPages();
        EXPECT_FALSE(endedDuringJob);
        EXPECT_TRUE(printer->table().contains(QStringLiteral("abort")));
        EXPECT_FALSE(core::jobs().isRunning(core::Job::PrintJob));
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 2000));
    }
}

} // namespace
