/*
 * Checks the printer list functions on a copy of a fixture WIN.INI, then the dialog built on them
 * with a fake in place of the system's printers. Each test gets its own temporary file and profile
 * store, and many compare the file's bytes or its default printer before and after a call. The
 * dialog tests reuse the list fixture, open the dialog on the heap because it deletes itself on
 * closing, and drive it by clicks or by calling its methods. The last test carries the result over
 * to the printing layer, which reads the same file.
 */
#include "shell/print_setup.h"
#include "shell/printer_list.h"

#include "platform/profile_store.h"
#include "platform/qt_printer.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolders;

// Returns raw bytes, line ends included, because some tests compare whole files.
QByteArray fixture(const char* name) {
    return TempFolders::read(QStringLiteral(TAVRO_UTILITIES_TESTDATA "/printers/") +
                             QString::fromLatin1(name));
}

// Stands in for the system: a test sets the printers and the user's answer beforehand, and
// afterwards reads which printers were edited and what settings were offered.
struct FakePrinters : PrinterSystem {
    QList<SystemPrinter> list;
    QStringList edited;
    bool accept = true;
    PrinterDefaults chosen;
    PrinterDefaults offered;

    QList<SystemPrinter> printers() const override { return list; }
    bool editDefaults(QWidget*, const QString& printer, PrinterDefaults& defaults) override {
        edited << printer;
        // Copied before the overwrite below, so a test can see what the dialog passed in.
        offered = defaults;
        if (accept)
            defaults = chosen;
        return accept;
    }
};

// The order of the members matters: winIni is initialized from temp, so temp has to be declared
// before it.
class PrinterListTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    testing_support::MessageBoxes boxes;
    QString winIni = temp.windows(QStringLiteral("WIN.INI"));

    void SetUp() override { TempFolders::write(winIni, fixture("win.ini")); }
    QByteArray bytes() const { return TempFolders::read(winIni); }
    // The write goes past the store, so its cache is cleared; otherwise a later read could still
    // give the old content.
    void put(const QByteArray& content) {
        TempFolders::write(winIni, content);
        store.clearCache();
    }
    QString device() {
        return store.readString(winIni, QStringLiteral("windows"), QStringLiteral("device"));
    }
};

TEST_F(PrinterListTest, OneLinePerPrinterAndPortWithTheDefaultMarked) {
    const PrinterListing listing = FillPrinterList(store, winIni);
    EXPECT_EQ(listing.lines,
              QStringList({"HP LaserJet III on LPT1:", "HP LaserJet III on LPT2:", "Canon on COM1:",
                           "Laser on desk on LPT3:", "WinFax on FAX:", "Office_Laser on CUPS:"}));
    EXPECT_EQ(listing.selected, 0);

    // The default on the printer's second port marks that port's line.
    ASSERT_TRUE(store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"),
                                  QStringLiteral("HP LaserJet III,HPPCL,LPT2:")));
    // Fields 0 and 2 of the value give "HP LaserJet III on LPT2:", the second line, so index 1.
    EXPECT_EQ(FillPrinterList(store, winIni).selected, 1);
    ASSERT_TRUE(store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"),
                                  QStringLiteral("Gone Printer,X,LPT1:")));
    // A default printer that is not in the list marks no line, not the first one.
    EXPECT_EQ(FillPrinterList(store, winIni).selected, -1);
}

TEST_F(PrinterListTest, WithoutDevicesOneLineOfTheDefaultText) {
    // With no [devices] section, the list falls back on its default text.
    put("[windows]\r\ndevice=\r\n");
    const PrinterListing listing = FillPrinterList(store, winIni);
    // The trailing space is right: the text is joined to " on " and an empty port.
    EXPECT_EQ(listing.lines, QStringList{"No Devices Available on "});
    EXPECT_EQ(listing.selected, -1);
    // The text cannot become the default printer, as [PrinterPorts] has no entry for it.
    EXPECT_FALSE(makeDefaultPrinter(store, winIni, listing.lines[0]));
}

// The cases cover a name that itself holds " on ", a driver that already has a suffix and so gets
// none added, and a device missing from [devices], which still splits but has an empty driver
// file.
TEST_F(PrinterListTest, SplitOnlyAtTheSeparator) {
    const struct {
        const char* line;
        const char* device;
        const char* port;
        const char* driver;
    } cases[] = {
        {"Canon on COM1:", "Canon", "COM1:", "CANON10E.Drv"},
        {"Laser on desk on LPT3:", "Laser on desk", "LPT3:", "HPPCL.Drv"},
        {"WinFax on FAX:", "WinFax", "FAX:", "WINFAX.DRV"},
        {"Unknown on LPT1:", "Unknown", "LPT1:", ""},
    };
    for (const auto& c : cases) {
        const PrinterLine line = SplitPrinterLine(store, winIni, QString::fromLatin1(c.line));
        EXPECT_EQ(line.device, QString::fromLatin1(c.device)) << c.line;
        EXPECT_EQ(line.port, QString::fromLatin1(c.port)) << c.line;
        EXPECT_EQ(line.driverFile, QString::fromLatin1(c.driver)) << c.line;
    }
    // Of two equal lines the first counts: index 1, not 2.
    EXPECT_EQ(FindListItem({"a", "b", "b"}, QStringLiteral("b")), 1);
    EXPECT_EQ(FindListItem({"a"}, QStringLiteral("c")), -1);
}

// The two HP rows share name and driver and differ only in the port, so they show that the port
// comes from the line and not from the printer's first entry. The drivers here carry no ".Drv",
// unlike those of SplitPrinterLine.
TEST_F(PrinterListTest, MakeDefaultWritesTheLinesOwnPort) {
    const struct {
        const char* line;
        const char* device;
    } cases[] = {
        {"HP LaserJet III on LPT2:", "HP LaserJet III,HPPCL,LPT2:"},
        {"HP LaserJet III on LPT1:", "HP LaserJet III,HPPCL,LPT1:"},
        {"Canon on COM1:", "Canon,CANON10E,COM1:"},
        {"Laser on desk on LPT3:", "Laser on desk,HPPCL,LPT3:"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(makeDefaultPrinter(store, winIni, QString::fromLatin1(c.line))) << c.line;
        EXPECT_EQ(device(), QString::fromLatin1(c.device));
    }
}

// The system's printers come and go; the other printers' keys stay as they were, byte for
// byte, and the default printer is kept while it is there.
TEST_F(PrinterListTest, RefreshOfTheSystemsPrinters) {
    // Neither the fixture's Office_Laser nor a plain list is given: one name holds an equals sign,
    // which ends a key in an INI file, and only Hall is marked as the system's default.
    const QList<SystemPrinter> now = {{QStringLiteral("Studio_Color"), false},
                                      {QStringLiteral("Bad=Name"), false},
                                      {QStringLiteral("Hall"), true}};
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, now));
    EXPECT_EQ(bytes(), fixture("win_refreshed.ini"));
    const QByteArray once = bytes();
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, now));
    EXPECT_EQ(bytes(), once) << "a second refresh changes nothing";

    // A default that has gone is replaced by the system's default printer...
    ASSERT_TRUE(store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"),
                                  QStringLiteral("Office_Laser,CUPS,CUPS:")));
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, now));
    EXPECT_EQ(device(), QStringLiteral("Hall,CUPS,CUPS:"));
    // ...an empty one too, by the first printer when the system names no default...
    ASSERT_TRUE(
        store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"), QString()));
    // Studio_Color is not marked as default but is the only printer given, so it is taken.
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, {{QStringLiteral("Studio_Color"), false}}));
    EXPECT_EQ(device(), QStringLiteral("Studio_Color,CUPS,CUPS:"));
    // ...and one the fax printer holds is kept.
    ASSERT_TRUE(store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"),
                                  QStringLiteral("WinFax,WINFAX.DRV,FAX:")));
    // The empty list removes the system's printers only; WinFax is not one of them, so the default
    // stays.
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, {}));
    EXPECT_EQ(device(), QStringLiteral("WinFax,WINFAX.DRV,FAX:"));
    EXPECT_FALSE(FillPrinterList(store, winIni).lines.contains(QStringLiteral("Hall on CUPS:")));
    // With no printer left for a default that has gone, the stale name is cleared.
    ASSERT_TRUE(store.writeString(winIni, QStringLiteral("windows"), QStringLiteral("device"),
                                  QStringLiteral("Hall,CUPS,CUPS:")));
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, {}));
    EXPECT_EQ(device(), QString());
}

TEST_F(PrinterListTest, RefreshLeavesAnotherPrintersEntryOfTheSameName) {
    // The system reports a printer with the name of the fixture's Canon on COM1:. The older entry
    // has to win in both sections, or its driver and port would be lost.
    ASSERT_TRUE(refreshSystemPrinters(store, winIni, {{QStringLiteral("Canon"), true}}));
    EXPECT_EQ(store.readString(winIni, QStringLiteral("devices"), QStringLiteral("Canon")),
              QStringLiteral("CANON10E,COM1:"));
    EXPECT_EQ(store.readString(winIni, QStringLiteral("PrinterPorts"), QStringLiteral("Canon")),
              QStringLiteral("CANON10E,COM1:,15,45"));
}

TEST_F(PrinterListTest, PrinterDefaultsRoundTrip) {
    PrinterDefaults d;
    d.paperSize = QStringLiteral("A4");
    d.orientation = 2;
    d.copies = 3;
    d.duplex = 1;
    d.colorMode = 0;
    d.margins = QStringLiteral("10,12.5,10,12.5");
    ASSERT_TRUE(savePrinterDefaults(store, winIni, QStringLiteral("Office_Laser"),
                                    QStringLiteral("CUPS:"), d));
    // Makes the load read from the file and not from values the store still has in memory.
    store.clearCache();
    EXPECT_EQ(
        loadPrinterDefaults(store, winIni, QStringLiteral("Office_Laser"), QStringLiteral("CUPS:")),
        d);
    // A printer with nothing saved gives default-constructed settings, and not those just saved
    // for another one.
    EXPECT_EQ(loadPrinterDefaults(store, winIni, QStringLiteral("Hall"), QStringLiteral("CUPS:")),
              PrinterDefaults());
}

// Adds an open dialog to the list fixture. The QPointer turns null when the dialog deletes itself,
// which lets tests check for that and makes the delete in TearDown harmless after a close.
class PrintSetupDialog : public PrinterListTest {
protected:
    FakePrinters printers;
    QPointer<PrintSetup> dialog;

    void open() {
        // Set before the dialog is built, since its constructor already asks for the printers and
        // refreshes WIN.INI.
        printers.list = {{QStringLiteral("Office_Laser"), true}};
        dialog = new PrintSetup(store, winIni, printers);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    }
    QListWidget* list() { return dialog->findChild<QListWidget*>(QStringLiteral("List1")); }
    void click(const char* name) {
        dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    // Runs while the store and the fake still exist; the dialog holds references to both.
    void TearDown() override { delete dialog.data(); }
};

TEST_F(PrintSetupDialog, ControlsAndList) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Printer Setup"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->text(),
              QStringLiteral("OK"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->text(),
              QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->text(),
              QStringLiteral("Setup..."));
    EXPECT_EQ(dialog->lines(), FillPrinterList(store, winIni).lines);
    EXPECT_EQ(dialog->selectedLine(), 0);

    // Focus starts on another control, so finding it on the list afterwards proves that the key
    // moved it.
    dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->setFocus();
    QTest::keyClick(dialog, Qt::Key_P);
    EXPECT_EQ(dialog->focusWidget(), list());
}

TEST_F(PrintSetupDialog, DoubleClickMakesTheDefaultAndCloses) {
    open();
    QSignalSpy changed(dialog.data(), &PrintSetup::winIniChanged);
    const int row = dialog->lines().indexOf(QStringLiteral("HP LaserJet III on LPT2:"));
    QListWidgetItem* item = list()->item(row);
    // Item views take mouse events on their viewport, and visualItemRect is in the viewport's
    // coordinates.
    const QPoint at = list()->visualItemRect(item).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(device(), QStringLiteral("HP LaserJet III,HPPCL,LPT2:"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Windows"));
    EXPECT_TRUE(printers.edited.isEmpty()); // the quiet setup opens nothing
    EXPECT_TRUE(boxes.shown.empty());
    // Closing only posts the deletion, and no event loop runs here to carry it out, so the posted
    // event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(PrintSetupDialog, PrinterMissingFromPrinterPortsChangesNothing) {
    // Takes Canon out of [PrinterPorts] alone. Its line still shows, as the list is built from
    // [devices], but making it the default looks in [PrinterPorts] and fails.
    put(fixture("win.ini").replace("Canon=CANON10E,COM1:,15,45\r\n", ""));
    open();
    // Taken after opening, because the refresh in the constructor may itself write to the file.
    const QByteArray before = bytes();
    QSignalSpy changed(dialog.data(), &PrintSetup::winIniChanged);
    dialog->chooseLine(dialog->lines().indexOf(QStringLiteral("Canon on COM1:")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Error selecting printer."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Tavelin"));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintSetupDialog, FailedWriteSaysSo) {
    open();
    const QByteArray before = bytes();
    {
        // A size limit of zero bytes makes the write fail; the inner block keeps it to this one
        // call, away from the checks below.
        testing_support::FileSizeLimit full(0);
        dialog->chooseLine(1);
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The text is fixed: it names WinFax although another printer's line was chosen.
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Error setting up WinFax driver."));
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintSetupDialog, SetupOpensTheSystemPrintersSettingsAndKeepsThem) {
    open();
    // Clears the selection without closing, so that Setup has no line to work on.
    list()->clearSelection();
    click("Command3"); // no line selected: nothing
    EXPECT_TRUE(printers.edited.isEmpty());

    list()->setCurrentRow(dialog->lines().indexOf(QStringLiteral("WinFax on FAX:")));
    click("Command3"); // not a system printer: nothing to open
    EXPECT_TRUE(printers.edited.isEmpty());

    list()->setCurrentRow(dialog->lines().indexOf(QStringLiteral("Office_Laser on CUPS:")));
    // What the fake hands back as the user's settings on the next accepted edit.
    printers.chosen.paperSize = QStringLiteral("Letter");
    printers.chosen.orientation = 2;
    click("Command3");
    EXPECT_EQ(printers.edited, QStringList{"Office_Laser"});
    EXPECT_TRUE(dialog->isVisible());
    click("Command3"); // the kept settings are offered the next time
    // The first click saved the settings to WIN.INI and the second loaded them again, so what was
    // offered equals what was chosen.
    EXPECT_EQ(printers.offered, printers.chosen);
    click("Command1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // OK closes without touching the settings that Setup has already saved.
    EXPECT_EQ(
        loadPrinterDefaults(store, winIni, QStringLiteral("Office_Laser"), QStringLiteral("CUPS:")),
        printers.chosen);
}

// What the user chooses and sets here is what the printer layer's next document uses: the
// program's printer reads the same WIN.INI keys, and its refresh keeps the choice while the
// printer is there.
TEST_F(PrintSetupDialog, TheChoiceAndItsSettingsAreWhatTheNextDocumentUses) {
    open();
    list()->setCurrentRow(dialog->lines().indexOf(QStringLiteral("Office_Laser on CUPS:")));
    printers.chosen.paperSize = QStringLiteral("A5");
    click("Command3");
    // Chosen after Setup, because choosing a line closes the dialog.
    dialog->chooseLine(dialog->lines().indexOf(QStringLiteral("Office_Laser on CUPS:")));
    ASSERT_TRUE(boxes.shown.empty());

    // Built on the same store and WIN.INI path as the dialog, so any difference below would mean
    // that the two sides use different keys.
    const platform::QtPrinter::Sources sources =
        platform::QtPrinter::programSources(store, winIni, temp.folders.program);
    const QStringList installed = {QStringLiteral("Hall"), QStringLiteral("Office_Laser")};
    // Hall is installed and also passed as the last argument, yet the device the dialog wrote
    // decides.
    EXPECT_EQ(platform::choosePrintTarget(sources.windowsDevice(), installed, "Hall").printerName,
              QStringLiteral("Office_Laser"));
    EXPECT_EQ(sources.printerDefaults(QStringLiteral("Office_Laser"), QStringLiteral("CUPS:")),
              printers.chosen);

    // Hall is now the system's default, but Office_Laser is still present, so the user's choice is
    // not replaced.
    ASSERT_TRUE(sources.refreshPrinters(
        {{QStringLiteral("Hall"), true}, {QStringLiteral("Office_Laser"), false}}));
    EXPECT_EQ(device(), QStringLiteral("Office_Laser,CUPS,CUPS:"));
    // Gone from the system: the refresh moves the default on to the system's default printer.
    ASSERT_TRUE(sources.refreshPrinters({{QStringLiteral("Hall"), true}}));
    EXPECT_EQ(device(), QStringLiteral("Hall,CUPS,CUPS:"));
}

} // namespace
