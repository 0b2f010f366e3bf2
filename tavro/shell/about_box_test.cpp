/*
 * Tests the About box from the inside out: first the two free functions that format its figures,
 * then the labels of a box built from made-up figures, and last the box as ShowAboutBox opens it.
 * sampleInfo supplies the same figures to the label test directly and to the opening test through
 * FixedSource, so the real computer has no influence on the texts. The opening test steps the
 * growth animation by hand and then follows the box until its deletion.
 */
#include "shell/about_box.h"
#include "testing/test_support.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, FormatThousandsPadsToElevenAndNeverCuts) {
    // The eleven places include commas and sign. 999,999,999 fills them exactly, while
    // 1,234,567,890 needs thirteen and is expected whole, without padding or cutting.
    const std::pair<qint64, const char*> cases[] = {
        {0, "          0"},
        {999, "        999"},
        {1000, "      1,000"},
        {1234567, "  1,234,567"},
        {999999999, "999,999,999"},
        {1234567890, "1,234,567,890"},
        {17179869184LL, "17,179,869,184"},
        {-1234, "     -1,234"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(FormatThousands(n), QString::fromLatin1(text)) << n;
}

TEST(AboutBox, ResourcePercent) {
    // The single leading space is part of the text and not padding to a width, so 0 gives " 0%"
    // with one space as well.
    EXPECT_EQ(resourcePercent(50, 200), QStringLiteral(" 25%"));
    EXPECT_EQ(resourcePercent(0, 200), QStringLiteral(" 0%"));
    // 2 of 3 is 66.67 percent, so this case tells rounding from cutting, which would give 66.
    EXPECT_EQ(resourcePercent(2, 3), QStringLiteral(" 67%"));
    // An unknown share and a total of zero both give an empty text, so no division by zero takes
    // place.
    EXPECT_EQ(resourcePercent(std::nullopt, 200), QString());
    EXPECT_EQ(resourcePercent(5, 0), QString());
}

platform::SystemInfo sampleInfo() {
    platform::SystemInfo info;
    info.fullName = QStringLiteral("Ann Smith");
    // The totals are chosen for exact shares: 1234567 of 2469134 is 50 percent and 250 of 1000 is
    // 25 percent, which the label test expects in lblStatus_1 and lblStatus_2.
    info.memory.total = 2469134;
    info.memory.available = 1234567;
    info.memory.swapTotal = 1000;
    info.memory.swapFree = 250;
    info.systemName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    info.kernelName = QStringLiteral("Linux");
    info.kernelRelease = QStringLiteral("6.1.0-18-amd64");
    info.processor = QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    return info;
}

TEST(AboutBox, Labels) {
    testing_support::TempFolders temp;
    AboutBox box(sampleInfo(), temp.folders.windows, QStringLiteral("/home/ann"));
    const std::pair<const char*, const char*> labels[] = {
        {"Label2", "Tavelin"},
        {"lblVersion", "User Information:"},
        {"lblUserId", "Ann Smith"},
        {"Label1_3", "Memory:"},
        {"lblStatus_0", "  1,234,567 bytes."},
        {"Label1_4", "System:"},
        {"lblStatus_1", " 50%"},
        {"Label1_5", "User:"},
        {"lblStatus_2", " 25%"},
        {"Label1_7", "GDI:"},
        {"lblStatus_3", "n/a"},
        {"Label1_6", "Windows version:"},
        {"lblStatus_4", "Debian GNU/Linux 12 (bookworm)"},
        {"Label1_8", "Processor:"},
        {"lblStatus_5", "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"},
        {"Label1_9", "DOS version:"},
        {"lblStatus_6", "Linux 6.1.0-18-amd64"},
        {"Label1_10", "Windows directory:"},
        {"Label1_12", "Current directory:"},
        {"lblStatus_9", "/home/ann"},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(box.labelText(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // The temporary folder's path is known only at run time, so it cannot stand in the table
    // above.
    EXPECT_EQ(box.labelText(QStringLiteral("lblStatus_7")), temp.folders.windows);
    EXPECT_EQ(box.labelText(QStringLiteral("Label3")), AboutBox::fixedLine());
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdOkay"))->text(),
              QStringLiteral("&OK"));

    // isVisible is false for every child of a window that is not shown, so the box must be shown
    // before the next checks mean anything.
    box.show();
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("lblUserId"))->isVisible());
    EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("lblOrgId"))->isVisible());
    EXPECT_EQ(box.size(), QSize(433, 309));
}

TEST(AboutBox, WhatIsNotKnown) {
    platform::SystemInfo info; // nothing known
    // A known total of zero differs from an unset one: it gives "No swap", while the unset memory
    // figures give "<Unknown>".
    info.memory.swapTotal = 0;
    AboutBox box(info, QStringLiteral("/no/such/folder"), QStringLiteral("/tmp"));
    box.show();
    EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("lblUserId"))->isVisible());
    EXPECT_EQ(box.labelText(QStringLiteral("lblStatus_0")), QStringLiteral("<Unknown>"));
    EXPECT_EQ(box.labelText(QStringLiteral("lblStatus_2")), QStringLiteral("No swap"));
    EXPECT_EQ(box.labelText(QStringLiteral("lblStatus_5")), QStringLiteral("<Unknown>"));
    EXPECT_EQ(box.labelText(QStringLiteral("lblStatus_7")), QStringLiteral("<Unknown>"));
}

struct FixedSource : platform::SystemInfoSource {
    platform::SystemInfo read() const override { return sampleInfo(); }
};

TEST(AboutBox, OpensGrowingToItsSizeCentredAndOkDeletesIt) {
    testing_support::TempFolders temp;
    FixedSource source;
    // QPointer turns null when the box is destroyed, which lets the last check see the deletion
    // without touching freed memory.
    QPointer<AboutBox> box = ShowAboutBox(nullptr, source, temp.folders.windows);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isModal());
    EXPECT_LT(box->width(), 433); // still growing
    // The growth is stepped by hand: halfway, then to its end.
    auto* grow = box->findChild<QVariantAnimation*>();
    ASSERT_NE(grow, nullptr);
    grow->setCurrentTime(grow->duration() / 2);
    EXPECT_GT(box->width(), 1);
    EXPECT_LT(box->width(), 433);
    grow->setCurrentTime(grow->duration());
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->size() == QSize(433, 309); }, 3000));
    const QRect screen = box->screen()->geometry();
    // QRect::center works in whole pixels, so an odd width on an even screen can be off by one.
    EXPECT_LE(std::abs(box->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(box->geometry().center().y() - screen.center().y()), 1);

    box->findChild<QPushButton*>(QStringLiteral("cmdOkay"))->click();
    // A deleteLater waits for the event loop, which this test does not return to, so the pending
    // deletion is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

} // namespace
