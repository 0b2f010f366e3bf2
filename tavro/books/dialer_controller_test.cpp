/*
 * Checks the dialer from button click to modem bytes. The fixture writes its settings into a
 * temporary folder, builds a Calendar window on them, clicks controls by object name and compares
 * the bytes a pseudo modem got, the call log, the message boxes and the enabled states. Reading
 * the modem takes out what has arrived, so the wait hook reads the init string and the test body
 * then sees just the dial command.
 */
#include "books/dialer_controller.h"

#include "platform/profile_store.h"
#include "platform/serial_port_test_support.h"
#include "platform/steady_wait.h"
#include "shell/calendar_window.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_support;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

// Returns at once whatever the duration, and runs the hook at the point between init string and
// dial command.
struct InstantWait : platform::SteadyWait {
    std::function<void()> during;
    int count = 0;
    void wait(std::chrono::milliseconds) override {
        ++count;
        if (during)
            during();
    }
};

class DialerControllerTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    // The fixed time gives the log lines their 05-Jul-95 and 02:07 PM.
    ClockAt clock{CivilDateTime{CivilDate{1995, 7, 5}, 14, 7, 0}};
    PseudoModem modem;
    std::shared_ptr<InstantWait> wait = std::make_shared<InstantWait>();
    // Declared after state and store, which it uses, so that it is destroyed before them.
    std::unique_ptr<Calendar> window;
    QByteArray beforeWait;

    void SetUp() override {
        ASSERT_TRUE(modem.ok());
        state.folders = temp.folders;
        // COM2 is both the chosen port and the one mapped to the pseudo modem, so a dial passes
        // through the controller's own device lookup.
        setting(QStringLiteral("Ports"), QStringLiteral("COM2"), modem.path());
        setting(QStringLiteral("COM"), QStringLiteral("COM"), QStringLiteral("COM2"));
        setting(QStringLiteral("COM"), QStringLiteral("Init"), QStringLiteral("ATZ"));
        setting(QStringLiteral("COM"), QStringLiteral("Log"), QStringLiteral("1"));
        window = std::make_unique<Calendar>(state, store);
        // The fax button belongs to the fax tools; a stand-in shows what a dial does to it.
        auto* fax = new QToolButton(window.get());
        fax->setObjectName(QStringLiteral("TButton24"));
        // Off at first, so that a test can tell a dial that turns it on from one that leaves it
        // alone.
        fax->setEnabled(false);
        window->startUp();
        window->dialer().setWait(wait);
        wait->during = [this] { beforeWait = modem.received(); };
    }

    void setting(const QString& section, const QString& key, const QString& value) {
        store.writeString(state.settingsFile(), section, key, value);
    }
    template <typename T = QWidget> T* control(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Qt ignores click() on a disabled button, so a click has an effect only while the button is
    // enabled.
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    QString display() { return control<QLabel>("Label16")->text(); }
    QByteArray logged() { return TempFolders::read(temp.program(QStringLiteral("phonelog.txt"))); }

    // The entry "Adams, Ann" of letter A, selected in the entry list.
    void selectEntry() {
        // dialEntry needs both the letter file path and a current row whose text equals the
        // section name; the list is filled by hand to match.
        state.LetterFilePath = temp.program(QStringLiteral("ANAMES.DAT"));
        TempFolders::write(state.LetterFilePath,
                           "[Index]\r\nAdams, Ann=1\r\n[Adams, Ann]\r\nFirst=Ann\r\nLast=Adams\r\n"
                           "Phone=555-0100\r\nWork=(212) 555-0199\r\n");
        auto* list = control<QListWidget>("List1");
        list->clear();
        list->addItem(QStringLiteral("Adams, Ann"));
        list->setCurrentRow(0);
    }

    // Enabled state of TButton12, TButton32, Command24, Command22, TButton24; then whether
    // Command25 is shown.
    std::string states() {
        // For example, dddEd 25 means that the dial buttons and fax are off, Command22 is on and
        // Command25 is shown. isHidden is used because it does not depend on the window being on
        // screen.
        std::string s;
        for (const char* name : {"TButton12", "TButton32", "Command24", "Command22", "TButton24"})
            s += control(name)->isEnabled() ? 'E' : 'd';
        s += control("Command25")->isHidden() ? " -" : " 25";
        return s;
    }
    // A box opened with an empty title appears here under Tavelin.
    std::vector<QString> boxTexts() {
        std::vector<QString> texts;
        for (const auto& b : boxes.shown)
            texts.push_back(b.title + QStringLiteral(": ") + b.text);
        return texts;
    }
};

TEST_F(DialerControllerTest, KeypadBuildsTheNumber) {
    window->ShowView(Calendar::Dialer);
    EXPECT_EQ(control<QPushButton>("Command8")->text(), QStringLiteral("&1"));
    EXPECT_EQ(control<QPushButton>("Command19")->text(), QStringLiteral(","));
    click("Command20"); // Back on an empty display
    EXPECT_EQ(display(), QString());
    for (const char* key :
         {"Command8", "Command9", "Command10", "Command11", "Command12", "Command13", "Command14",
          "Command15", "Command16", "Command17", "Command18", "Command19"})
        click(key);
    EXPECT_EQ(display(), QStringLiteral("123456789*0,"));
    click("Command20");
    EXPECT_EQ(display(), QStringLiteral("123456789*0"));
    click("Command21");
    EXPECT_EQ(display(), QString());
    click("Command18");
    click("Command20");
    EXPECT_EQ(display(), QString());
}

TEST_F(DialerControllerTest, SendDialsTheKeypadNumberAndHangUpEndsIt) {
    window->ShowView(Calendar::Dialer);
    // Written after the window was built, yet it takes effect because each dial reads the
    // settings. The prefix reaches the modem as 9,555,1 while the display and the log keep 555,1.
    setting(QStringLiteral("COM"), QStringLiteral("Prefix"), QStringLiteral("9,"));
    for (const char* key : {"Command12", "Command12", "Command12", "Command19", "Command8"})
        click(key);
    EXPECT_EQ(states(), "EEEEd -");
    click("Command24");
    EXPECT_EQ(beforeWait, QByteArray("ATZ\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDT9,555,1\r\n"));
    EXPECT_EQ(logged(), QByteArray("05-Jul-95\t02:07 PM\t555,1\r\n"));
    EXPECT_EQ(display(), QStringLiteral("555,1"));
    EXPECT_EQ(states(), "dddEd -"); // only Hang Up is left
    EXPECT_TRUE(boxes.shown.empty());
    // The id is positive after a successful dial and negative after a failed one, as in
    // MissingDevice.
    EXPECT_GT(state.CommPortId, 0);

    click("Command22");
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    EXPECT_EQ(states(), "EEEEd -");
    click("Command22"); // nothing open: nothing sent
    EXPECT_EQ(modem.received(), QByteArray());
}

TEST_F(DialerControllerTest, SendWithoutANumber) {
    window->ShowView(Calendar::Dialer);
    click("Command24");
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                              "Tavelin: No Phone Number was Entered. Do try again.")});
    EXPECT_EQ(wait->count, 0);
    EXPECT_EQ(modem.received(), QByteArray());
    // send turns the three dial buttons off even though nothing was dialed; the entry buttons do
    // not go through send and leave them on in EntryWithoutANumber.
    EXPECT_EQ(states(), "dddEE -"); // the fax button is enabled by the empty dial
}

TEST_F(DialerControllerTest, DialFromThePimViewShowsTheSecondHangUp) {
    selectEntry();
    window->ShowView(Calendar::Pim);
    click("TButton12");
    EXPECT_EQ(beforeWait, QByteArray("ATZ\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDT555-0100\r\n"));
    EXPECT_EQ(states(), "dddEd 25");
    click("Command25");
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    EXPECT_EQ(states(), "EEEEd -");
}

TEST_F(DialerControllerTest, DialsTheSelectedEntrysWorkNumber) {
    selectEntry();
    window->ShowView(Calendar::Pim);
    // The pulse type changes the command from ATDT to ATDP; the stored number is sent with its
    // brackets and blank.
    setting(QStringLiteral("COM"), QStringLiteral("Type"), QStringLiteral("pulse"));
    click("TButton32");
    EXPECT_EQ(modem.received(), QByteArray("ATDP(212) 555-0199\r\n"));
    EXPECT_EQ(logged(), QByteArray("05-Jul-95\t02:07 PM\t(212) 555-0199\r\n"));
}

TEST_F(DialerControllerTest, EntryWithoutANumber) {
    selectEntry();
    // A deleted key reads as empty, which ends in the same message as an empty keypad.
    store.deleteKey(state.LetterFilePath, QStringLiteral("Adams, Ann"), QStringLiteral("Phone"));
    window->ShowView(Calendar::Pim);
    click("TButton12");
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                              "Tavelin: No Phone Number was Entered. Do try again.")});
    EXPECT_EQ(states(), "EEEEE -");
}

TEST_F(DialerControllerTest, DropOnTheDialerButton) {
    selectEntry();
    window->ShowView(Calendar::Pim);
    window->dialer().dropOnDialer(QStringLiteral("Image4"));
    // Neither a wait nor a box: the drop did not reach DialNumber.
    EXPECT_EQ(wait->count, 0);
    EXPECT_TRUE(boxes.shown.empty());
    window->dialer().dropOnDialer(QStringLiteral("List1"));
    EXPECT_EQ(beforeWait, QByteArray("ATZ\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDT555-0100\r\n"));
}

TEST_F(DialerControllerTest, MissingDevice) {
    // The device path is looked up when dialing, so this replaces the modem's path although the
    // window exists already.
    setting(QStringLiteral("Ports"), QStringLiteral("COM2"), temp.program(QStringLiteral("ttyS9")));
    selectEntry();
    window->ShowView(Calendar::Pim);
    click("TButton32");
    EXPECT_EQ(boxTexts(),
              (std::vector<QString>{
                  QStringLiteral("Hardware Error: Please run P.I.M. Setup to set the appropriate "
                                 "COM port."),
                  QStringLiteral("Error: Unable to dial number. Error Number -10.")}));
    EXPECT_EQ(boxes.shown[1].icon, platform::Icon::Exclamation);
    EXPECT_EQ(states(), "EEEEE -");
    EXPECT_EQ(logged(), QByteArray());
    EXPECT_EQ(state.CommPortId, -10);
}

TEST_F(DialerControllerTest, ACallLogThatCannotBeWrittenIsReported) {
    // A folder with the log's name makes it impossible to open the file for writing, while the
    // call itself still goes out.
    QDir().mkpath(temp.program(QStringLiteral("phonelog.txt")));
    window->ShowView(Calendar::Dialer);
    click("Command8");
    click("Command24");
    EXPECT_EQ(modem.received(), QByteArray("ATDT1\r\n"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("The call could not be added to the call log: ")));
}

} // namespace
