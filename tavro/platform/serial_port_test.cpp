/*
 * Exercises the port calls against a pseudo-terminal, so no serial hardware is needed: the test
 * opens its path through the lookup and reads the bytes from the other side. The cases cover the
 * default paths, an unchanged write with settings put back, refused names and devices, double
 * opening and a write that times out. The last test is about the steady wait instead and really
 * sleeps.
 */
#include "platform/serial_port.h"
#include "platform/serial_port_test_support.h"
#include "platform/steady_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SerialPorts;
using testing_support::PseudoModem;

namespace {

// A lookup that ignores the port number, so whichever COM name a test uses leads to the same path.
SerialPorts::DeviceLookup every(const QString& path) {
    return [path](int) { return path; };
}

TEST(SerialPortTest, DefaultDevicesAreTheFirstEightSerialLines) {
    EXPECT_EQ(SerialPorts::defaultDevice(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(SerialPorts::defaultDevice(8), QStringLiteral("/dev/ttyS7"));
}

TEST(SerialPortTest, WritesBytesUnchangedAndCloses) {
    PseudoModem modem;
    ASSERT_TRUE(modem.ok());
    // Records the number the lookup is asked for, which shows that lower-case "com3" was read as
    // port 3.
    int asked = 0;
    SerialPorts ports([&](int port) {
        asked = port;
        return modem.path();
    });
    const int id = ports.OpenComm(QStringLiteral("com3"), 2048, 128);
    ASSERT_GT(id, 0);
    EXPECT_EQ(asked, 3);
    // The pseudo-terminal's own descriptor refers to the same terminal, so it sees the settings
    // OpenComm changed.
    EXPECT_EQ(modem.settings().c_oflag & OPOST, 0u);

    // A line feed is not turned into CR LF; only `length` bytes go out.
    EXPECT_EQ(ports.WriteComm(id, QByteArray("ATDT5551234\r\nXYZ"), 13), 13);
    // The 13 bytes are 11 of dial command plus CR and LF; with output processing on, a second CR
    // would appear before the LF.
    EXPECT_EQ(modem.received(), QByteArray("ATDT5551234\r\n"));

    EXPECT_EQ(ports.CloseComm(id), 0);
    EXPECT_FALSE(ports.isOpen(id));
    EXPECT_NE(modem.settings().c_oflag & OPOST, 0u); // the system's settings are back
    // Once closed, the identifier is positive but unknown, so both calls answer NotOpen instead of
    // echoing it.
    EXPECT_EQ(ports.WriteComm(id, QByteArray("ATH0\r"), 5), SerialPorts::NotOpen);
    EXPECT_EQ(ports.CloseComm(id), SerialPorts::NotOpen);
}

TEST(SerialPortTest, OpenRefusals) {
    QTemporaryDir dir;
    const QString plainFile = dir.path() + QStringLiteral("/notes.txt");
    {
        QFile f(plainFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // The bad names come with a device that exists, so BadName can only come from the name; the
    // other rows use a good name, so the device decides.
    const struct {
        const char* name;
        QString device;
        int result;
    } cases[] = {
        {"COM9", QStringLiteral("/dev/null"), SerialPorts::BadName},
        {"COM0", QStringLiteral("/dev/null"), SerialPorts::BadName},
        {"COM10", QStringLiteral("/dev/null"), SerialPorts::BadName},
        {"LPT1", QStringLiteral("/dev/null"), SerialPorts::BadName},
        {"", QStringLiteral("/dev/null"), SerialPorts::BadName},
        {"COM1", dir.path() + QStringLiteral("/ttyMissing"), SerialPorts::Hardware},
        {"COM1", QString(), SerialPorts::Hardware},
        {"COM1", plainFile, SerialPorts::Hardware},
        {"COM1", QStringLiteral("/dev/null"), SerialPorts::Hardware}, // not a terminal
    };
    for (const auto& c : cases) {
        SerialPorts ports(every(c.device));
        // No row opens a port, so the identifier is negative and the write below must hand it
        // back.
        const int id = ports.OpenComm(QString::fromLatin1(c.name), 2048, 128);
        EXPECT_EQ(id, c.result) << c.name << " " << c.device.toStdString();
        // A write through a failed open reports why it failed.
        EXPECT_EQ(ports.WriteComm(id, QByteArray("ATZ\r"), 4), c.result);
    }
    // Neither the refused open nor the write after it may have truncated or changed the file.
    QFile f(plainFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(SerialPortTest, OnePortIsOpenedOnce) {
    PseudoModem modem;
    ASSERT_TRUE(modem.ok());
    SerialPorts ports(every(modem.path()));
    const int id = ports.OpenComm(QStringLiteral("COM2"), 2048, 128);
    ASSERT_GT(id, 0);
    EXPECT_EQ(ports.OpenComm(QStringLiteral("COM2"), 2048, 128), SerialPorts::AlreadyOpen);
    EXPECT_TRUE(ports.isOpen(id));
    // Closing must free the port number as well, or the second open would still say AlreadyOpen.
    ports.CloseComm(id);
    EXPECT_GT(ports.OpenComm(QStringLiteral("COM2"), 2048, 128), 0);
}

TEST(SerialPortTest, AWriteTheDeviceDoesNotTakeGivesUp) {
    PseudoModem modem; // never read: the terminal's buffer fills up
    ASSERT_TRUE(modem.ok());
    SerialPorts ports(every(modem.path()), std::chrono::milliseconds(100));
    const int id = ports.OpenComm(QStringLiteral("COM1"), 2048, 128);
    ASSERT_GT(id, 0);
    // 4 MiB, meant to be far more than the terminal buffers, so the write stalls and the 100 ms
    // limit decides.
    const QByteArray flood(4 << 20, 'A');
    EXPECT_EQ(ports.WriteComm(id, flood, int(flood.size())), SerialPorts::WriteFailed);
}

TEST(SteadyWaitTest, RealWaitLastsItsTimeOnTheSteadyClock) {
    platform::SteadyClockWait wait;
    const auto start = std::chrono::steady_clock::now();
    wait.wait(std::chrono::milliseconds(30));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(30));
    // The upper bound is loose, to leave room for a busy machine while still catching a wait that
    // hangs.
    EXPECT_LT(took, std::chrono::seconds(1));
}

} // namespace
