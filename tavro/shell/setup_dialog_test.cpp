/*
 * Tests the setup dialog through its controls, against real settings files in temporary folders. A
 * test writes a file if it needs one, opens the dialog, works the controls by object name, and
 * then reads either the controls or the file. The store's cache is cleared before each opening and
 * each reading, since the files also change outside the store. Tests that loop over cases delete
 * the dialog and reset the pointer themselves.
 */
#include "core/app_state.h"
#include "platform/help.h"
#include "platform/profile_store.h"
#include "shell/setup_dialog.h"
#include "shell/setup_settings.h"
#include "testing/test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class SetupTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    MessageBoxes boxes;
    AppState state;
    SetupDialog* dialog = nullptr;

    void SetUp() override { state.folders = temp.folders; }
    // Deleting null does nothing, so this also suits a test that has already deleted its dialog
    // and reset the pointer.
    void TearDown() override { delete dialog; }

    void open() {
        store.clearCache();
        dialog = new SetupDialog(state, store);
        // The tests still read the dialog after OK or Cancel, and the fixture deletes it. With
        // deletion on close left on, it would be deleted twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
    }
    template <typename T> T* control(const char* name) {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    bool checked(const char* name) { return control<QAbstractButton>(name)->isChecked(); }
    QString zemi() { return temp.windows(QStringLiteral("ZEMI.INI")); }
    QString setting(const char* section, const char* key) {
        // The fallback "<missing>" tells an absent key from one stored with an empty value.
        store.clearCache();
        return store.readString(zemi(), QString::fromLatin1(section), QString::fromLatin1(key),
                                QStringLiteral("<missing>"));
    }
    void ok() { control<QPushButton>("Command1")->click(); }
};

// Neither file exists here, so the values come from the defaults in SetupSettings::load(): COM1,
// Tone, Center, hours 00 to 23 and all switches off.
TEST_F(SetupTest, FirstOpeningShowsTheDefaults) {
    open();
    EXPECT_TRUE(checked("Option1"));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QString()); // not the designer's "ATZ"
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("00"));
    EXPECT_EQ(control<QLabel>("Label5")->text(), QStringLiteral("23"));
    EXPECT_EQ(control<QScrollBar>("VScroll2")->value(), 23);
    EXPECT_TRUE(checked("Option9"));
    EXPECT_TRUE(checked("Option13"));
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check9"})
        EXPECT_FALSE(checked(box)) << box;
}

TEST_F(SetupTest, OkOnTheDefaultsWritesEveryKeyInOrder) {
    open();
    ok();
    // The whole file is compared byte by byte. Adding a key in SetupSettings::save(), or changing
    // the order of its writes, means that the expected file has to change too.
    const QByteArray expected =
        TempFolders::read(QStringLiteral(TAVRO_SHELL_TESTDATA "/zemi_first_ok.ini"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(TempFolders::read(zemi()), expected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SetupTest, TheModemPortFallsBackToWinIni) {
    // The first case cuts the value at its first comma, the second has no comma and is taken
    // whole, and the third has no modem key, which leaves COM1.
    const std::pair<const char*, const char*> cases[] = {
        {"modem=COM2,9600,n,8,1", "Option2"},
        {"modem=COM4", "Option4"},
        {"device=HP LaserJet", "Option1"},
    };
    // OK is never pressed, so no port gets into ZEMI.INI and each round falls back to win.ini
    // again.
    for (const auto& [line, option] : cases) {
        TempFolders::write(temp.windows(QStringLiteral("win.ini")),
                           QByteArray("[windows]\r\n") + line + "\r\n");
        open();
        EXPECT_TRUE(checked(option)) << line;
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(SetupTest, HoursAreStoredAsTwoDigits) {
    open();
    // The bar is moved as a user would move it, and the label follows through the valueChanged
    // signal.
    control<QScrollBar>("VScroll1")->setValue(7);
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("07"));
    control<QScrollBar>("VScroll2")->setValue(18);
    ok();
    EXPECT_EQ(setting("Time", "Start"), QStringLiteral("07"));
    EXPECT_EQ(setting("Time", "End"), QStringLiteral("18"));
}

// The start bar begins at 0. "7" moves it, so the label becomes "07"; "0" and "x" both count as 0,
// do not move it, and keep their text. "24", "-1" and "1e12" lie outside the range, so the label
// is rewritten even where the bar stays put.
TEST_F(SetupTest, StoredHoursAreShownAsTheBarsShowThem) {
    const struct {
        const char* stored;
        const char* label;
        int bar;
    } cases[] = {
        {"7", "07", 7},  {"0", "0", 0},      {"24", "23", 23},
        {"-1", "00", 0}, {"1e12", "23", 23}, {"x", "x", 0},
    };
    for (const auto& c : cases) {
        // The same text is stored for both hours, so each case meets one bar starting at 0 and one
        // starting at 23.
        TempFolders::write(zemi(), QByteArray("[Time]\r\nStart=") + c.stored +
                                       "\r\nEnd=" + c.stored + "\r\n");
        open();
        EXPECT_EQ(control<QLabel>("Label4")->text(), QString::fromLatin1(c.label)) << c.stored;
        EXPECT_EQ(control<QScrollBar>("VScroll1")->value(), c.bar) << c.stored;
        // The end bar starts at 23, so only a change of value rewrites its label.
        EXPECT_EQ(control<QScrollBar>("VScroll2")->value(), c.bar) << c.stored;
        ok();
        // What the label showed is what gets written, so even "x" comes back unchanged.
        EXPECT_EQ(setting("Time", "Start"), QString::fromLatin1(c.label)) << c.stored;
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(SetupTest, StoredSwitchesAreShownAndWrittenBack) {
    // The start hour has blanks around it to show that it is trimmed, and COM9 is a port for which
    // the dialog has no button.
    TempFolders::write(zemi(), "[COM]\r\nCOM=COM9\r\nLog=1\r\nType=Pulse\r\nInit=ATZ&F\r\n"
                               "[Letter]\r\nTab=1\r\nSalutation=Dear Sir\r\n"
                               "[Time]\r\nStart= 08 \r\nAlways=1\r\n[Envelope]\r\nPrint=Right\r\n");
    open();
    EXPECT_TRUE(checked("Check4"));
    EXPECT_FALSE(checked("Check1"));
    EXPECT_TRUE(checked("Check3"));
    EXPECT_TRUE(checked("Check9"));
    EXPECT_TRUE(checked("Option10"));
    EXPECT_TRUE(checked("Option12"));
    EXPECT_EQ(control<QLabel>("Label4")->text(), QStringLiteral("08"));
    EXPECT_EQ(control<QLineEdit>("Text6")->text(), QStringLiteral("Dear Sir"));
    // No port button may be selected, not even COM 1: the fallback to COM1 is for an empty port,
    // not for an unknown one.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(checked(QStringLiteral("Option%1").arg(i).toLatin1().constData()));
    ok();
    // A port that is none of the eight stays as it was.
    EXPECT_EQ(setting("COM", "COM"), QStringLiteral("COM9"));
    EXPECT_EQ(setting("Letter", "Tab"), QStringLiteral("1"));
    EXPECT_EQ(setting("COM", "Log"), QStringLiteral("1"));
    EXPECT_EQ(setting("COM", "Type"), QStringLiteral("Pulse"));
    EXPECT_EQ(setting("COM", "Init"), QStringLiteral("ATZ&F"));
    EXPECT_EQ(setting("Envelope", "Print"), QStringLiteral("Right"));
    EXPECT_EQ(setting("Time", "Start"), QStringLiteral("08"));
}

// A control is changed first, so that there would be something to save. The missing file also
// shows that opening the dialog writes nothing.
TEST_F(SetupTest, CancelWritesNothing) {
    open();
    control<QCheckBox>("Check1")->setChecked(true);
    control<QPushButton>("Command2")->click();
    EXPECT_FALSE(QFile::exists(zemi()));
}

TEST_F(SetupTest, AFailedWriteSaysSoAndKeepsTheDialogOpen) {
    // A read-only settings file is kept as it is.
    const QByteArray before = "[Letter]\r\nSalutation=Dear Sir\r\n";
    TempFolders::write(zemi(), before);
    QFile::setPermissions(zemi(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    open();
    control<QLineEdit>("Text6")->setText(QStringLiteral("Dear Madam"));
    ok();
    // This check is fatal because the next lines read the first box, which must exist.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("The settings could not be saved.")));
    EXPECT_TRUE(boxes.shown[0].text.contains(zemi()));
    EXPECT_TRUE(dialog->isVisible());
    // The typed text must survive the failure, or the user would have to enter it again.
    EXPECT_EQ(control<QLineEdit>("Text6")->text(), QStringLiteral("Dear Madam"));
    EXPECT_EQ(TempFolders::read(zemi()), before);
}

TEST_F(SetupTest, HelpOpensTheSettingsTopic) {
    std::vector<platform::HelpRequest> calls;
    // The handler stores into a local vector, so it is removed again before that vector goes out
    // of scope.
    platform::setHelpHandler([&](const platform::HelpRequest& r) { calls.push_back(r); });
    open();
    control<QPushButton>("Command3")->click();
    platform::setHelpHandler({});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].context, 6);
    EXPECT_EQ(calls[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(calls[0].file, temp.program(QStringLiteral("tavro.hlp")));
}

} // namespace
