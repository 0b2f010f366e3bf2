// The fax and envelope commands of the main window by each of their roads (button, menu item,
// a drop on the Fax button), on a recording fax link and a recording printer.

#include "books/correspondence/envelope_dialog.h"
#include "books/entries/pim_view.h"
#include "books/printing/print_job.h"
#include "shell/calendar_window.h"
#include "shell/fax_module.h"
#include "shell/main_window_fixture.h"
#include "shell/setup_dialog.h"
#include "testing/recording_fax_link.h"
#include "testing/recording_printer.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolders;

// The fax test compares the file with these bytes again at its end, so faxing must leave it
// exactly as written.
const QByteArray winIni = "[windows]\r\ndevice=HP LaserJet 4,HPPCL5E,LPT1:\r\n"
                          "[PrinterPorts]\r\nWinfax=WINFAX,FAX:,15,45\r\n";

class CalendarFaxTest : public testing_support::MainWindowTest {
protected:
    std::shared_ptr<testing_support::RecordingFaxLink> link =
        std::make_shared<testing_support::RecordingFaxLink>();
    std::shared_ptr<testing_support::RecordingPrinter> printer =
        std::make_shared<testing_support::RecordingPrinter>();
    // Counts the runs of the document print that startFax() puts in place of the editor's.
    int documents = 0;

    // Brings the window up with one entry selected and recorders in place of the fax link and
    // printer. The data files are written before start(), so that they are there when the program
    // comes up.
    void startFax() {
        TempFolders::write(temp.program(QStringLiteral("ANAMES.DAT")),
                           "[AName]\r\nAdams, Ann=Adams, Ann\r\n"
                           "[Adams, Ann]\r\nTitle=Dr.\r\nFirst=Ann\r\nLast=Adams\r\n"
                           "Company=Acme\r\nStreet=1 Main St\r\nFax=555-0199\r\n");
        TempFolders::write(temp.windows(QStringLiteral("WIN.INI")), winIni);
        start();
        // Replacing these after start() works because the fax module and the program printer look
        // for a factory on every request. The lambdas hand out the fixture's own recorders, so the
        // tests can inspect what the program did to them.
        window->features().fax->setFaxLinkFactory([this] { return link; });
        window->setPrinterFactory([this] { return printer; });
        window->features().fax->setDocumentPrint([this](platform::Printer& p) {
            ++documents;
            p.print("Dear Ann,");
            p.endDoc();
            return books::JobResult::Printed;
        });
        window->ShowView(Calendar::Pim);
        auto* list = control<QListWidget>("List1");
        // value(0) is a null item when nothing matches; the check of the selected entry below then
        // stops the setup.
        list->setCurrentItem(
            list->findItems(QStringLiteral("Adams, Ann"), Qt::MatchExactly).value(0));
        ASSERT_EQ(window->pim().selectedEntry(), QStringLiteral("Adams, Ann"));
        // Yes is the answer that makes the fax command print the document as well.
        boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::Yes; };
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
};

TEST_F(CalendarFaxTest, FaxByButtonItemAndDrop) {
    startFax();
    // Built from the entry in ANAMES.DAT: Title, First and Last join to "Dr. Ann Adams", followed
    // by the company, with the Fax field in front.
    const QString recipient = R"(recipient("555-0199",,,"Dr. Ann Adams","Acme",""))";
    auto* button = control<QToolButton>("TButton24");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_TRUE(action("faxmnu")->isEnabled());
    action("faxmnu")->trigger();
    // List1 is the entry list, so this drop is the third road to the same command.
    window->dropOn(button, control("List1"));
    // Anything else dropped on the Fax button does nothing.
    window->dropOn(button, control("Image4"));
    window->dropOn(button, control("Text4"));
    // Each road pokes a recipient and then a resolution, so three faxes give six strings in this
    // order; the two stray drops add none.
    EXPECT_EQ(link->pokes(),
              (QStringList{recipient, R"(resolution("high"))", recipient, R"(resolution("high"))",
                           recipient, R"(resolution("high"))"}));
    EXPECT_EQ(documents, 3);
    EXPECT_EQ(link->sent.size(), 3u);
    // The document print was handed the fax target, so the recorder standing in for the program's
    // printer must stay empty.
    EXPECT_TRUE(printer->records.empty()) << "nothing on the user's printer";
    EXPECT_EQ(TempFolders::read(temp.windows(QStringLiteral("WIN.INI"))), winIni);
}

TEST_F(CalendarFaxTest, EnvelopeByButtonAndItem) {
    startFax();
    auto* button = control<QToolButton>("TButton14");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EnvelopeDialog* dialog = window->features().fax->envelope();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->addressLine(1), "Dr. Ann Adams");
    EXPECT_EQ(dialog->addressLine(2), "Acme");
    // Command2 only hides the dialog; the same pointer is expected back when the menu item opens
    // it below.
    dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(dialog->isVisible());

    ASSERT_TRUE(action("envmnu")->isEnabled());
    action("envmnu")->trigger();
    EXPECT_EQ(window->features().fax->envelope(), dialog) << "made once, then shown again";
    EXPECT_TRUE(dialog->isVisible());

    // PIM Setup opens the settings dialog; Print prints on the program's printer.
    dialog->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    // The click travels through the dialog's showSetup callback and the module's setupWanted
    // signal before the window has a settings dialog to find.
    EXPECT_NE(window->findChild<SetupDialog*>(), nullptr);
    // Replaces the Yes left by startFax(), so message boxes from here on get Ok.
    boxes.answer = [](const platform::MessageBoxRequest&) { return platform::Answer::Ok; };
    dialog->findChild<QToolButton*>(QStringLiteral("TButton1"))->click();
    EXPECT_TRUE(printer->texts().contains("p1 5.000 4.100 12 Dr. Ann Adams"));
    // Label5 is the status line's label, so this also checks the setStatus callback given to the
    // dialog.
    EXPECT_EQ(text("Label5"), "Printing envelope.");
}

} // namespace
