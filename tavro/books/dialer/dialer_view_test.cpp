/*
 * Drives the whole dialer view through its buttons and entry functions, with a pseudo modem,
 * temporary settings files, a fixed clock and recorded message boxes. The fixture plays the part
 * of the window: it places the second Hang Up, switches between the view and another one, and
 * keeps what the signals ask of buttons the view does not own. Tests click by control name, then
 * compare the modem's bytes, the log, the boxes and a short string of button states. Reading the
 * modem empties it, so the order of the reads matters.
 */
#include "books/dialer/dialer_view.h"

#include "core/app_state.h"
#include "platform/profile_store.h"
#include "platform/serial_port_test_support.h"
#include "platform/steady_wait.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace testing_support;
using platform::CivilDate;
using platform::CivilDateTime;

namespace {

// Replaces the pause before the dial command. It counts its calls, so a test can show that no dial
// was started, and runs a hook at the moment between the init and dial bytes.
struct InstantWait : platform::SteadyWait {
    std::function<void()> during;
    int count = 0;
    void wait(std::chrono::milliseconds) override {
        ++count;
        if (during)
            during();
    }
};

// The dialer view in a window of its own; `other` stands for the views shown instead of it.
class DialerViewTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    ClockAt clock{CivilDateTime{CivilDate{1995, 7, 5}, 14, 7, 0}};
    PseudoModem modem;
    std::shared_ptr<InstantWait> wait = std::make_shared<InstantWait>();
    // Owns the view and the other widget, which the layout makes its children. It is declared
    // after the store and the state that the view refers to, so it is destroyed before them.
    std::unique_ptr<QWidget> window;
    DialerView* view = nullptr;
    QWidget* other = nullptr;
    // What the modem had received when the wait began: the init string, for a first call.
    QByteArray beforeWait;
    // What the view asks of the entry dial buttons and the fax button (which the window
    // owns), as they start.
    bool entryDialEnabled = true;
    bool faxEnabled = false;

    void SetUp() override {
        ASSERT_TRUE(modem.ok());
        state.folders = temp.folders;
        // The pseudo modem stands behind COM2, not the default COM1, so a dial reaches it only if
        // both the port name and its device are read from the settings.
        setting(QStringLiteral("Ports"), QStringLiteral("COM2"), modem.path());
        setting(QStringLiteral("COM"), QStringLiteral("COM"), QStringLiteral("COM2"));
        setting(QStringLiteral("COM"), QStringLiteral("Init"), QStringLiteral("ATZ"));
        setting(QStringLiteral("COM"), QStringLiteral("Log"), QStringLiteral("1"));
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        view = new DialerView(state, store);
        other = new QWidget;
        column->addWidget(view->secondHangUpButton());
        column->addWidget(view);
        column->addWidget(other);
        QObject::connect(view, &DialerView::entryDialEnabledChanged,
                         [this](bool enabled) { entryDialEnabled = enabled; });
        QObject::connect(view, &DialerView::faxEnabledChanged,
                         [this](bool enabled) { faxEnabled = enabled; });
        // Starts with the other view shown, as when a call is placed from the address book; keypad
        // tests switch to the dialer first.
        showDialer(false);
        window->show();
        view->setWait(wait);
        // Takes the init bytes out of the modem, so a later read returns the dial command without
        // them.
        wait->during = [this] { beforeWait = modem.received(); };
    }

    // The dialer view shown, or another view in its place.
    void showDialer(bool shown) {
        // Hiding the view also hides Send from the window's side, which is what DialNumber tests
        // before it shows the second Hang Up.
        view->setVisible(shown);
        other->setVisible(!shown);
    }
    void setting(const QString& section, const QString& key, const QString& value) {
        ASSERT_TRUE(store.writeString(state.settingsFile(), section, key, value));
    }
    template <typename T = QWidget> T* control(const char* name) {
        // Searches from the window, not the view, because the second Hang Up has been moved into
        // the window's layout.
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    QString display() { return control<QLabel>("Label16")->text(); }
    QByteArray logged() { return TempFolders::read(temp.program(QStringLiteral("phonelog.txt"))); }

    // The entry "Adams, Ann" of letter A, the one selected in the entry list.
    const QString adams = QStringLiteral("Adams, Ann");
    // Writes a letter file with one entry that has both numbers and makes it the current one;
    // until then LetterFilePath is not set by the fixture.
    void fileEntry() {
        state.LetterFilePath = temp.program(QStringLiteral("ANAMES.DAT"));
        TempFolders::write(state.LetterFilePath,
                           "[Index]\r\nAdams, Ann=1\r\n[Adams, Ann]\r\nFirst=Ann\r\nLast=Adams\r\n"
                           "Phone=555-0100\r\nWork=(212) 555-0199\r\n");
    }

    // Enabled state of the entry dial buttons (twice: TButton12, TButton32), Command24,
    // Command22 and the fax button; then whether Command25 is shown.
    std::string states() {
        // Example: "dddEd 25" means entry dialing and Send are off, the first Hang Up is on, fax
        // is off and the second Hang Up is shown.
        std::string s;
        s += entryDialEnabled ? "EE" : "dd";
        for (const char* name : {"Command24", "Command22"})
            s += control(name)->isEnabled() ? 'E' : 'd';
        s += faxEnabled ? 'E' : 'd';
        // isHidden() tells whether the button itself was hidden, whatever the state of the widgets
        // around it.
        s += control("Command25")->isHidden() ? " -" : " 25";
        return s;
    }
    std::vector<QString> boxTexts() {
        std::vector<QString> texts;
        for (const auto& b : boxes.shown)
            texts.push_back(b.title + QStringLiteral(": ") + b.text);
        return texts;
    }
};

// Presses each key in the order of the names, which also checks the label and text tables against
// each other at both ends. Back is tried on an empty display, on a full one and on the last
// character left.
TEST_F(DialerViewTest, KeypadBuildsTheNumber) {
    showDialer(true);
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

TEST_F(DialerViewTest, SendDialsTheKeypadNumberAndHangUpEndsIt) {
    showDialer(true);
    setting(QStringLiteral("COM"), QStringLiteral("Prefix"), QStringLiteral("9,"));
    // The keys are 5, 5, 5, comma and 1.
    for (const char* key : {"Command12", "Command12", "Command12", "Command19", "Command8"})
        click(key);
    EXPECT_EQ(states(), "EEEEd -");
    click("Command24");
    EXPECT_EQ(beforeWait, QByteArray("ATZ\r"));
    // The prefix goes to the modem, while the log and the display hold the number as it was keyed
    // in.
    EXPECT_EQ(modem.received(), QByteArray("ATDT9,555,1\r\n"));
    EXPECT_EQ(logged(), QByteArray("05-Jul-95\t02:07 PM\t555,1\r\n"));
    EXPECT_EQ(display(), QStringLiteral("555,1"));
    EXPECT_EQ(states(), "dddEd -"); // only Hang Up is left
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_GT(state.CommPortId, 0);

    click("Command22");
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    // Hanging up enables dialing again but leaves fax off, since a successful call never touched
    // it.
    EXPECT_EQ(states(), "EEEEd -");
    click("Command22"); // nothing open: nothing sent
    EXPECT_EQ(modem.received(), QByteArray());
}

TEST_F(DialerViewTest, SendWithoutANumber) {
    showDialer(true);
    click("Command24");
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                              "Tavelin: No Phone Number was Entered. Do try again.")});
    EXPECT_EQ(wait->count, 0);
    EXPECT_EQ(modem.received(), QByteArray());
    // The empty dial enables everything, then send() turns the entry buttons and Send off again;
    // fax keeps its new state because send() does not change it.
    EXPECT_EQ(states(), "dddEE -"); // the fax button is enabled by the empty dial
}

// The dialer view is hidden here, so the call must bring up the second Hang Up, and pressing that
// button must hide it again.
TEST_F(DialerViewTest, DialFromThePimViewShowsTheSecondHangUp) {
    fileEntry();
    view->dialEntryPhone(adams);
    EXPECT_EQ(beforeWait, QByteArray("ATZ\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDT555-0100\r\n"));
    EXPECT_EQ(states(), "dddEd 25");
    click("Command25");
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    EXPECT_EQ(states(), "EEEEd -");
}

TEST_F(DialerViewTest, DialsTheSelectedEntrysWorkNumber) {
    fileEntry();
    // Lower case on purpose: the type is matched in any letter case, so this still dials with
    // ATDP.
    setting(QStringLiteral("COM"), QStringLiteral("Type"), QStringLiteral("pulse"));
    view->dialEntryWork(adams);
    EXPECT_EQ(modem.received(), QByteArray("ATDP(212) 555-0199\r\n"));
    EXPECT_EQ(logged(), QByteArray("05-Jul-95\t02:07 PM\t(212) 555-0199\r\n"));
}

TEST_F(DialerViewTest, EntryWithoutANumber) {
    fileEntry();
    // Removes the telephone number and leaves the work number, which must not be used in its
    // place.
    ASSERT_TRUE(store.deleteKey(state.LetterFilePath, adams, QStringLiteral("Phone")));
    view->dialEntryPhone(adams);
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                              "Tavelin: No Phone Number was Entered. Do try again.")});
    // No click on Send took place, so nothing turns the dial buttons off again after the empty
    // dial.
    EXPECT_EQ(states(), "EEEEE -");
}

TEST_F(DialerViewTest, NoEntrySelected) {
    fileEntry();
    view->dialEntryPhone(QString());
    EXPECT_EQ(boxTexts(), std::vector<QString>{QStringLiteral(
                              "Tavelin: No Phone Number was Entered. Do try again.")});
    // No wait means the call ended before the port was opened or the init string sent.
    EXPECT_EQ(wait->count, 0);
}

TEST_F(DialerViewTest, MissingDevice) {
    // Replaces the device set up by the fixture after the view was built, which works because the
    // view looks it up when the port is opened.
    setting(QStringLiteral("Ports"), QStringLiteral("COM2"), temp.program(QStringLiteral("ttyS9")));
    fileEntry();
    view->dialEntryWork(adams);
    EXPECT_EQ(boxTexts(),
              (std::vector<QString>{
                  QStringLiteral("Hardware Error: Please run P.I.M. Setup to set the appropriate "
                                 "COM port."),
                  QStringLiteral("Error: Unable to dial number. Error Number -10.")}));
    EXPECT_EQ(boxes.shown[1].icon, platform::Icon::Exclamation);
    EXPECT_EQ(states(), "EEEEE -");
    EXPECT_EQ(logged(), QByteArray());
    // The state holds the same negative code as the one shown in the message.
    EXPECT_EQ(state.CommPortId, -10);
}

TEST_F(DialerViewTest, ACallLogThatCannotBeWrittenIsReported) {
    // A folder in the log's place makes the append fail while the modem still works.
    QDir().mkpath(temp.program(QStringLiteral("phonelog.txt")));
    showDialer(true);
    click("Command8");
    click("Command24");
    EXPECT_EQ(modem.received(), QByteArray("ATDT1\r\n"));
    // The beginning of the message is compared, since the rest is the reason given by the
    // platform.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("The call could not be added to the call log: ")));
}

// Other parts of the program and the tests know the view's controls by these names.
TEST_F(DialerViewTest, ControlsCarryTheirNames) {
    const std::pair<const char*, const char*> controls[] = {
        {"Label21", "QLabel"},        {"Label16", "QLabel"},        {"Picture3", "QWidget"},
        {"Command20", "QPushButton"}, {"Command21", "QPushButton"}, {"Command22", "QPushButton"},
        {"Command24", "QPushButton"}, {"Command25", "QPushButton"}};
    for (const auto& [name, type] : controls) {
        QWidget* w = control(name);
        ASSERT_NE(w, nullptr) << name;
        // inherits() compares class names at run time and accepts derived classes, so a control
        // may become a subclass without breaking this test.
        EXPECT_TRUE(w->inherits(type)) << name;
    }
    // The button found by name must be the very one that the window receives to place above its
    // views.
    EXPECT_EQ(control<QPushButton>("Command25"), view->secondHangUpButton());
    for (int i = 8; i <= 19; ++i)
        EXPECT_NE(view->findChild<QPushButton*>(QStringLiteral("Command%1").arg(i)), nullptr) << i;
}

} // namespace
