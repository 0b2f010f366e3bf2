/*
 * Feeds the parsers short fixture texts, both well-formed and broken, and compares the figures and
 * names they return. One live test reads the real machine and checks only that two fields are
 * filled, since their contents differ between computers.
 */
#include "platform/system_info.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemInfo, Meminfo) {
    // MemFree stands before MemAvailable here, so the check on m.available also shows that the
    // free figure does not replace it.
    const auto m = platform::parseMeminfo(QStringLiteral("MemTotal:       16318324 kB\n"
                                                         "MemFree:          512000 kB\n"
                                                         "MemAvailable:    8000000 kB\n"
                                                         "SwapTotal:             0 kB\n"
                                                         "SwapFree:              0 kB\n"));
    EXPECT_EQ(m.total, 16318324LL * 1024);
    EXPECT_EQ(m.available, 8000000LL * 1024);
    // A swap size of 0 is a known value and must not come out as unset.
    EXPECT_EQ(m.swapTotal, 0);

    // An old kernel without MemAvailable: what is free.
    const auto old = platform::parseMeminfo(QStringLiteral("MemTotal: 1000 kB\nMemFree: 300 kB\n"));
    // 300 kB is 307200 bytes, taken from MemFree.
    EXPECT_EQ(old.available, 300 * 1024);
    EXPECT_FALSE(old.swapFree.has_value());

    // One line has no colon and the other no number; both must be skipped without a figure being
    // set.
    const auto none = platform::parseMeminfo(QStringLiteral("garbage\nMemTotal: lots\n"));
    EXPECT_FALSE(none.total.has_value());
    EXPECT_FALSE(none.available.has_value());
}

TEST(SystemInfo, CpuModelOsReleaseAndFullName) {
    // The first of two models wins, and the double space before "i5" shrinks to one.
    EXPECT_EQ(platform::parseCpuModel(QStringLiteral("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                                     "model name\t: Intel(R) Core(TM)  i5 CPU\n"
                                                     "processor\t: 1\nmodel name\t: Other\n")),
              QStringLiteral("Intel(R) Core(TM) i5 CPU"));
    EXPECT_EQ(platform::parseCpuModel(QStringLiteral("Processor\t: ARMv7 rev 4 (v7l)\n")),
              QStringLiteral("ARMv7 rev 4 (v7l)"));
    // The lower-case "processor" only numbers a core, so it must not pass for a model.
    EXPECT_EQ(platform::parseCpuModel(QStringLiteral("processor : 0\n")), QString());

    // PRETTY_NAME wins although NAME comes before it and VERSION after it.
    EXPECT_EQ(platform::parseOsRelease(
                  QStringLiteral("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                                 "(bookworm)\"\nVERSION=\"12 (bookworm)\"\n")),
              QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(platform::parseOsRelease(QStringLiteral("NAME=Arch\nVERSION='rolling'\n")),
              QStringLiteral("Arch rolling"));
    EXPECT_EQ(platform::parseOsRelease(QString()), QString());

    EXPECT_EQ(platform::fullNameFromGecos(QStringLiteral("Ann Smith,Room 4,555-1234,"),
                                          QStringLiteral("ann")),
              QStringLiteral("Ann Smith"));
    EXPECT_EQ(platform::fullNameFromGecos(QStringLiteral("& Jones"), QStringLiteral("bob")),
              QStringLiteral("Bob Jones"));
    // An empty name stays empty here; putting the login name in its place is left to the live
    // read.
    EXPECT_EQ(platform::fullNameFromGecos(QStringLiteral(",,,"), QStringLiteral("bob")), QString());
}

TEST(SystemInfo, LiveReadGivesASystemAndAKernel) {
    const auto info = platform::LiveSystemInfo().read();
    // These hold on systems without an os-release file too, because the system name then falls
    // back to the kernel's.
    EXPECT_FALSE(info.kernelName.isEmpty());
    EXPECT_FALSE(info.systemName.isEmpty());
}

} // namespace
