/*
 * Tests the modem's command bytes on their own, then whole calls against a pseudo modem that
 * collects what the port sends. A recording wait replaces the real pause, so the tests run at once
 * and can see which bytes arrived before it and which after. Reading the modem also empties it, so
 * each check sees the bytes sent since the last read. The remaining tests cover ports that fail to
 * open, the logging switch and the stored settings.
 */
#include "books/dialer/dialer.h"

#include "platform/profile_store.h"
#include "platform/serial_port.h"
#include "platform/serial_port_test_support.h"
#include "platform/steady_wait.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::PseudoModem;
using testing_support::TempFolders;

namespace {

// Returns at once; notes each wait and what the modem had received by then.
struct RecordingWait : platform::SteadyWait {
    // May stay unset; wait() then notes an empty array, which keeps the two vectors the same
    // length.
    std::function<QByteArray()> modem;
    std::vector<std::chrono::milliseconds> waits;
    std::vector<QByteArray> receivedBefore;
    void wait(std::chrono::milliseconds duration) override {
        waits.push_back(duration);
        // Reading here takes the init bytes out of the modem, so a test that reads it after dial()
        // finds the dial command alone.
        receivedBefore.push_back(modem ? modem() : QByteArray());
    }
};

TEST(DialerTest, DialString) {
    const struct {
        const char* type;
        const char* prefix;
        const char* number;
        const char* sent;
    } cases[] = {
        {"Tone", "", "555-1234", "ATDT555-1234\r\n"},
        {"tone", "", "555-1234", "ATDT555-1234\r\n"}, // any letter case
        {"", "", "555", "ATDT555\r\n"},
        {"Pulse", "9,", "(212) 555 1234", "ATDP9,(212) 555 1234\r\n"},
        {"PULSE", "", "1", "ATDP1\r\n"},
        {"Touch", "9", "123", "9123\r\n"}, // not a dialing method: no dial command
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dialer::dialString(QString::fromLatin1(c.type), QString::fromLatin1(c.prefix),
                                     QString::fromLatin1(c.number)),
                  QByteArray(c.sent))
            << c.type;
}

TEST(DialerTest, InitStringIsTrimmedOfBlanks) {
    EXPECT_EQ(Dialer::initString(QStringLiteral("  AT&F E0  ")), QByteArray("AT&F E0\r"));
    // An empty init string still sends a bare CR.
    EXPECT_EQ(Dialer::initString(QString()), QByteArray("\r"));
}

// Fixture for real calls through a port. The order of the members matters: the device path comes
// from the modem, and the dialer keeps a reference to ports, so each must be built before what
// uses it.
class DialerCallTest : public ::testing::Test {
protected:
    TempFolders temp;
    PseudoModem modem;
    QString device = modem.path();
    // The port number is ignored and the device is read at the time of the call, so a test can
    // point the next open elsewhere by assigning to the member.
    platform::SerialPorts ports{[this](int) { return device; }};
    std::shared_ptr<RecordingWait> wait = std::make_shared<RecordingWait>();
    Dialer dialer{ports, wait};
    CallLog log{temp.program(QStringLiteral("phonelog.txt"))};
    // Fixes the time that dial() gives to the log, so the expected line can be written out as
    // 05-Jul-95, 02:07 PM.
    testing_support::ClockAt clock{{{1995, 7, 5}, 14, 7, 0}};

    void SetUp() override {
        ASSERT_TRUE(modem.ok());
        wait->modem = [this] { return modem.received(); };
    }
    QByteArray logged() { return TempFolders::read(log.path()); }
};

TEST_F(DialerCallTest, SendsInitWaitsThenDials) {
    DialSettings s;
    s.init = QStringLiteral(" ATZ ");
    s.type = QStringLiteral("Pulse");
    s.prefix = QStringLiteral("9,");
    const Dialer::Outcome out = dialer.dial(QStringLiteral("555-0100"), s, log);
    EXPECT_EQ(out.result, Dialer::Result::Dialled);
    // An assertion that stops the test, because the next lines index the vector.
    ASSERT_EQ(wait->waits.size(), 1u);
    // A range instead of the exact settleTime of 2500 ms lets the constant be tuned between two
    // and three seconds.
    EXPECT_GE(wait->waits[0], std::chrono::seconds(2));
    EXPECT_LE(wait->waits[0], std::chrono::seconds(3));
    EXPECT_EQ(wait->receivedBefore[0], QByteArray("ATZ\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDP9,555-0100\r\n"));
    EXPECT_TRUE(dialer.portOpen());
    EXPECT_GT(dialer.commPortId(), 0);

    dialer.hangUp();
    EXPECT_EQ(modem.received(), QByteArray("ATH0\r"));
    EXPECT_FALSE(dialer.portOpen());
    // The dialer still reports the old identifier after hanging up, which is how the closed port
    // can be asked about here.
    EXPECT_FALSE(ports.isOpen(dialer.commPortId()));
    dialer.hangUp(); // nothing open: nothing sent
    EXPECT_EQ(modem.received(), QByteArray());
}

TEST_F(DialerCallTest, ASecondDialHangsUpTheFirstCall) {
    (void)dialer.dial(QStringLiteral("1"), DialSettings(), log);
    const int first = dialer.commPortId();
    // Discards the first call's dial bytes, so the next check starts with the hang-up.
    modem.received();
    (void)dialer.dial(QStringLiteral("2"), DialSettings(), log);
    // "ATH0" and CR end the first call; the second CR is the empty init string of the second.
    EXPECT_EQ(wait->receivedBefore.back(), QByteArray("ATH0\r\r"));
    EXPECT_EQ(modem.received(), QByteArray("ATDT2\r\n"));
    EXPECT_FALSE(ports.isOpen(first));
    EXPECT_TRUE(ports.isOpen(dialer.commPortId()));
}

TEST_F(DialerCallTest, NoNumberSendsNothing) {
    const Dialer::Outcome out = dialer.dial(QString(), DialSettings(), log);
    EXPECT_EQ(out.result, Dialer::Result::NoNumber);
    EXPECT_TRUE(wait->waits.empty());
    EXPECT_EQ(modem.received(), QByteArray());
    EXPECT_FALSE(dialer.portOpen());
}

// The first row is a good port name with a missing device; the second is a name outside COM1 to
// COM8, refused although its device exists. The callback is expected for the missing device and
// not for the bad name.
TEST_F(DialerCallTest, PortThatCannotBeOpened) {
    const struct {
        const char* port;
        QString device;
        int error;
        bool unavailable;
    } cases[] = {
        {"COM1", temp.program(QStringLiteral("ttyMissing")), platform::SerialPorts::Hardware, true},
        {"COM9", modem.path(), platform::SerialPorts::BadName, false},
    };
    for (const auto& c : cases) {
        device = c.device;
        DialSettings s;
        s.port = QString::fromLatin1(c.port);
        s.log = QStringLiteral("1");
        bool told = false;
        const Dialer::Outcome out =
            dialer.dial(QStringLiteral("555"), s, log, [&] { told = true; });
        EXPECT_EQ(out.result, Dialer::Result::DialFailed);
        EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(told, c.unavailable);
        EXPECT_FALSE(dialer.portOpen());
        EXPECT_EQ(dialer.commPortId(), c.error);
    }
    // Logging was switched on in both rows, so a missing file shows that failed calls are not
    // logged.
    EXPECT_FALSE(QFile::exists(log.path()));
    EXPECT_EQ(modem.received(), QByteArray());
}

TEST_F(DialerCallTest, LogsOnlyWhenLogIsOne) {
    const struct {
        const char* log;
        bool logged;
    } cases[] = {{"1", true}, {" 1", true},   {"1.0", true}, {"0", false},
                 {"", false}, {"yes", false}, {"11", false}};
    for (const auto& c : cases) {
        QFile::remove(log.path());
        DialSettings s;
        // The prefix is sent to the modem but must not appear in the logged number.
        s.prefix = QStringLiteral("9");
        s.log = QString::fromLatin1(c.log);
        const Dialer::Outcome out = dialer.dial(QStringLiteral("(212) 555-0199"), s, log);
        EXPECT_EQ(out.logged, c.logged) << c.log;
        // The log was removed at the top of the loop, so a row that does not log reads back as
        // empty.
        EXPECT_EQ(logged(),
                  c.logged ? QByteArray("05-Jul-95\t02:07 PM\t(212) 555-0199\r\n") : QByteArray())
            << c.log;
        dialer.hangUp();
    }
}

TEST_F(DialerCallTest, SettingsAsStored) {
    platform::ProfileStore store;
    const QString ini = temp.windows(QStringLiteral("ZEMI.INI"));
    // Read before the settings file is written, so these values are the fallbacks.
    DialSettings missing = DialSettings::read(store, ini);
    EXPECT_EQ(missing.port, QStringLiteral("COM1"));
    EXPECT_EQ(missing.type, QStringLiteral("Tone"));
    EXPECT_FALSE(missing.logCalls());
    TempFolders::write(ini,
                       "[COM]\r\nCOM=COM3\r\nType=Pulse\r\nPrefix=9,\r\nInit=ATZ\r\nLog=1\r\n");
    const DialSettings s = DialSettings::read(store, ini);
    EXPECT_EQ(s.port, QStringLiteral("COM3"));
    EXPECT_EQ(s.type, QStringLiteral("Pulse"));
    EXPECT_EQ(s.prefix, QStringLiteral("9,"));
    EXPECT_EQ(s.init, QStringLiteral("ATZ"));
    EXPECT_TRUE(s.logCalls());
}

} // namespace
