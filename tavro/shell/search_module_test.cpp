// The search window, the associates, the export and the import in the main window: each by its
// button or menu item, and what arrives while a walk over the books or an import runs (a
// second walk, Exit, the close box, the book commands).

#include "books/entries/associates_form.h"
#include "books/entries/book_walk.h"
#include "books/entries/pim_view.h"
#include "books/import/data_import.h"
#include "books/import/import_records.h"
#include "books/search/address_export.h"
#include "books/search/search_form.h"
#include "core/job_table.h"
#include "shell/calendar_window.h"
#include "shell/main_window_fixture.h"
#include "shell/search_module.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using testing_support::MainWindowTest;
using testing_support::TempFolders;

// Two small books on disk carry the company in three spellings, "Acme", "Acme Tools" and "ACME",
// so a case-blind or partial match shows in the number of results. The first file holds two
// matching entries and the second one, which is how a test can tell whether a walk covered one
// book or both.
class CalendarSearchTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Both books must be on disk before start() and ShowView(), because the tests expect the
        // entry list to be filled from them straight away.
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\nAcme Tools=Acme Tools\r\n"
                           "[Adams, Ann]\r\nFirst=Ann\r\nLast=Adams\r\nCompany=Acme\r\n"
                           "[Acme Tools]\r\nCompany=Acme Tools\r\n");
        TempFolders::write(temp.program(QStringLiteral("WNAMES.DAB")),
                           "[WName]\r\nWhite, Wu=White, Wu\r\n[White, Wu]\r\nFirst=Wu\r\n"
                           "Last=White\r\nCompany=ACME\r\n");
        start();
        window->ShowView(Calendar::Pim);
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QListWidget* entries() { return window->pim().entryList(); }
    QString status() { return text("Label5"); }
    // The window is reached through the button, as a user would, and not through showSearch().
    // EXPECT_NE is used because the fatal gtest checks cannot stand in a function that returns a
    // value, so each caller has to test the pointer itself before using it.
    SearchForm* openSearch() {
        control<QToolButton>("TButton30")->click();
        SearchForm* form = window->features().search->searchWindow();
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The walk runs inside the click, so the results are complete, and any yield callback has run,
    // by the time this returns.
    void typeAndSearch(SearchForm* form, const QString& what) {
        form->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(what);
        form->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
};

// The second command must find the form that the first one made. It is hidden here and not closed,
// so that only its being shown again is tested, without the list refresh that closing brings.
TEST_F(CalendarSearchTest, TheButtonAndTheMenuItemShowOneSearchWindow) {
    SearchForm* form = openSearch();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Search P.I.M. Database"));
    form->hide();
    action("searchi_0")->trigger();
    EXPECT_EQ(window->features().search->searchWindow(), form);
    EXPECT_TRUE(form->isVisible());
    typeAndSearch(form, QStringLiteral("acme"));
    // "acme" finds Adams, Ann (Company=Acme) and Acme Tools. White, Wu with "ACME" would make it
    // three if the other book were walked as well.
    EXPECT_EQ(form->resultLines().size(), 2); // the Yellow Pages only
}

TEST_F(CalendarSearchTest, ClosingTheSearchWindowListsTheShownLetterAfresh) {
    SearchForm* form = openSearch();
    ASSERT_NE(form, nullptr);
    // Selecting a row fills the detail first. Without this the check for an empty detail at the
    // end would pass even if closing did nothing.
    entries()->setCurrentRow(0);
    EXPECT_FALSE(text("Label17").isEmpty());
    form->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    typeAndSearch(form, QStringLiteral("acme"));
    form->close();
    EXPECT_EQ(state.CurrentBook, 1);
    EXPECT_EQ(entries()->count(), 2); // letter A of the Yellow Pages, as shown before
    EXPECT_TRUE(text("Label17").isEmpty());
}

// The yield callback stands in for the message loop: it runs in the middle of the search and tries
// each command that could start a second walk or destroy the window. Refusal is checked from both
// sides, by the status text during the walk and by the absence of windows, dialogs and the end
// signal afterwards.
TEST_F(CalendarSearchTest, WhileASearchRunsExitCloseAndASecondWalkAreRefused) {
    SearchForm* form = openSearch();
    ASSERT_NE(form, nullptr);
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    bool checked = false;
    form->setYield(
        [&] {
            // The walk may yield many times. The attempts are made at the first yield only, and
            // the flag later proves that there was one.
            if (checked)
                return;
            checked = true;
            window->exitProgram();
            EXPECT_FALSE(window->close());
            // The expected text comes from the job table itself, so the test keeps to the reason
            // for the refusal and not to its wording.
            EXPECT_EQ(status(), core::jobs().refusalBy(core::Job::SearchWalk));
            // An entry is selected first, so that the missing associates window is due to the
            // running walk and not to an empty selection.
            entries()->setCurrentRow(0);
            control<QPushButton>("Command26")->click();
            EXPECT_EQ(window->pim().associatesWindow(), nullptr);
            action("exportmnu")->trigger(); // refused before its dialog opens
        },
        0);
    // The chooser only counts. Should the export get past the refusal, it receives an empty file
    // name, and the count tells that the dialog stage was reached.
    int chooserCalls = 0;
    books::setExportFileChooser([&](QWidget*, const QString&) {
        ++chooserCalls;
        return QString();
    });
    typeAndSearch(form, QStringLiteral("acme"));
    // The chooser captures a local by reference and is held outside the test, so it has to be
    // taken out before the local goes.
    books::setExportFileChooser({});
    EXPECT_TRUE(checked);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form->resultLines().size(), 2); // the search went on to its end
    // The same call that was refused inside the walk succeeds now, which shows that the refusal
    // ends with the walk.
    window->exitProgram();
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(CalendarSearchTest, TheCompanyButtonListsTheAssociates) {
    // The row is looked up by its text, so the test does not depend on how the list is sorted.
    entries()->setCurrentRow(entries()->row(
        entries()->findItems(QStringLiteral("Adams, Ann"), Qt::MatchExactly).first()));
    control<QPushButton>("Command26")->click();
    ASSERT_NE(window->pim().associatesWindow(), nullptr);
    // The company "Acme" of the selected entry finds "Acme Tools", so part of a company name is
    // enough. Neither the selected entry itself nor White, Wu of the other book is listed.
    EXPECT_EQ(window->pim().associatesWindow()->matches(),
              QStringList{QStringLiteral("Acme Tools")});
    EXPECT_EQ(status(), QStringLiteral("Search Was Successful."));
}

TEST_F(CalendarSearchTest, ExportDataRunsTheExport) {
    const QString out = temp.program(QStringLiteral("out.txt"));
    books::setExportFileChooser([&](QWidget*, const QString&) { return out; });
    action("exportmnu")->trigger();
    books::setExportFileChooser({});
    EXPECT_TRUE(TempFolders::read(out).startsWith("Title\tFirst Name"));
    EXPECT_EQ(status(), QStringLiteral("Tavelin"));
}

// The menu item is triggered twice, and the chooser answers by its call count: first an empty
// name, as for a cancelled dialog, then the source file. The list is emptied even when no file is
// chosen, while the wizard appears only for the second call.
TEST_F(CalendarSearchTest, ImportDataEmptiesTheListAndOpensTheWizard) {
    const QString source = temp.program(QStringLiteral("people.csv"));
    TempFolders::write(source, "Last,First\r\nZorn,Zoe\r\n");
    int chosen = 0;
    ImportWizard::setFileChooser([&](QWidget*) {
        ++chosen;
        return chosen == 1 ? QString() : source;
    });
    EXPECT_EQ(action("Importmnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    action("Importmnu")->trigger(); // no file chosen
    EXPECT_EQ(entries()->count(), 0);
    EXPECT_EQ(books::importWizard(), nullptr);
    boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::No; }; // CSV
    action("Importmnu")->trigger();
    ImportWizard::setFileChooser({});
    ASSERT_NE(books::importWizard(), nullptr);
    EXPECT_TRUE(books::importWizard()->isVisible());
    books::importWizard()->cancel();
}

// The import is called directly, without the wizard, so that its progress callback can try the
// other commands while the import holds its place in the job table.
TEST_F(CalendarSearchTest, WhileAnImportRunsTheBookCommandsExitAndCloseAreRefused) {
    const QString source = temp.program(QStringLiteral("people.csv"));
    TempFolders::write(source, "Last,First\r\nZorn,Zoe\r\nYoung,Yan\r\n");
    books::ImportMapping mapping;
    // The numbers are columns counted from zero: in "Zorn,Zoe" column 0 is the last name and
    // column 1 the first name.
    mapping[books::ImportField::Last] = 0;
    mapping[books::ImportField::First] = 1;
    QSignalSpy ended(window.get(), &Calendar::programEnded);
    bool checked = false;
    // The names shown before the import are kept for comparison, because a rolodex click that got
    // through would list another letter.
    const QStringList before = [&] {
        QStringList names;
        for (int i = 0; i < entries()->count(); ++i)
            names.append(entries()->item(i)->text());
        return names;
    }();
    const auto progress = [&](const books::ImportTotals&, double) {
        // Calls made while the job table does not show the import as running are passed over,
        // since nothing would be refused then. Of the others only the first is used.
        if (checked || !core::jobs().isRunning(core::Job::Import))
            return;
        checked = true;
        window->exitProgram();
        EXPECT_FALSE(window->close());
        EXPECT_FALSE(status().isEmpty());
        window->pim().clickRolodexLetter(22);
        entries()->setCurrentRow(0);
        window->pim().deleteEntry();
        window->features().search->showSearch();
        // The pointer is still null because showSearch() asks the job table before it makes the
        // form. The search window must therefore not be opened earlier in this test.
        EXPECT_EQ(window->features().search->searchWindow(), nullptr);
    };
    books::ImportTextRecords(source, ',', mapping, store, state, 1, progress);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(boxes.shown.empty()); // no delete question was asked
    // A refused deletion leaves the entry's section in the file. Together with the missing
    // question this shows that the command stopped at its start.
    EXPECT_TRUE(
        store.hasSection(temp.program(QStringLiteral("ANAMES.DAT")), QStringLiteral("Adams, Ann")));
    QStringList after;
    for (int i = 0; i < entries()->count(); ++i)
        after.append(entries()->item(i)->text());
    EXPECT_EQ(after, before); // the rolodex click was refused
}

} // namespace
