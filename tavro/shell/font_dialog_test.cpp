#include "shell/font_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class FontChooserTest : public ::testing::Test {
protected:
    FontChooser chooser;
    std::optional<FontChoice> answer; // what the user picks; nothing = Cancel
    std::optional<FontChoice> offered;
    QString family = QFontDatabase::families().value(0);

    void SetUp() override {
        ASSERT_FALSE(family.isEmpty());
        chooser.setRunner([this](FontDialog& d) {
            offered = d.choice();
            if (!answer)
                return int(QDialog::Rejected);
            d.setChoice(*answer);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(FontChooserTest, CancelGivesTheLastCompletedChoiceBack) {
    const FontChoice current{family, 10, Qt::black};
    // Cancelled before any choice: nothing to apply.
    EXPECT_EQ(chooser.choose(nullptr, current), std::nullopt);

    const FontChoice first{family, 12, QColor(128, 0, 0)};
    answer = first;
    EXPECT_EQ(chooser.choose(nullptr, current), first);
    EXPECT_EQ(chooser.lastChoice(), first);

    answer.reset();
    EXPECT_EQ(chooser.choose(nullptr, current), first);
    // The dialog opened at the last choice, not at what the control shows.
    EXPECT_EQ(offered, first);

    const FontChoice second{family, 4, QColor(0, 0, 255)};
    answer = second;
    EXPECT_EQ(chooser.choose(nullptr, current), second);
    answer.reset();
    EXPECT_EQ(chooser.choose(nullptr, current), second);
}

TEST_F(FontChooserTest, TheCommandAppliesToTheShownTextOnly) {
    QPlainTextEdit planner, list;
    const FontChoice before = FontChooser::of(&planner);
    // Cancelled before any choice: the text keeps its font.
    chooser.chooseFor(nullptr, &planner);
    EXPECT_EQ(FontChooser::of(&planner), before);

    // Chosen while no text is shown: nothing changes, but the choice is kept...
    const FontChoice chosen{family, 9, QColor(0, 0, 128)};
    answer = chosen;
    chooser.chooseFor(nullptr, nullptr);
    EXPECT_EQ(FontChooser::of(&planner), before);
    // ... and a later cancel applies it to the text shown then.
    answer.reset();
    chooser.chooseFor(nullptr, &list);
    EXPECT_EQ(FontChooser::of(&list), chosen);
}

TEST(FontDialog, SizesFourToFourteenAndSixteenColours) {
    FontDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select a Font:"));
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("fontSize"));
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->count(), 11);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("4"));
    EXPECT_EQ(sizes->itemText(10), QStringLiteral("14"));
    auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("fontColour"));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->count(), 16);

    // What lies outside the range comes in at its nearest end.
    const QString family = QFontDatabase::families().value(0);
    dialog.setChoice(FontChoice{family, 20, QColor(1, 2, 3)});
    EXPECT_EQ(dialog.choice().pointSize, 14);
    EXPECT_EQ(dialog.choice().colour, QColor(1, 2, 3));
}

TEST(FontChoiceApply, FaceSizeAndColourOnly) {
    QPlainTextEdit box;
    QFont bold = box.font();
    bold.setBold(true);
    bold.setItalic(true);
    box.setFont(bold);
    const QString family = QFontDatabase::families().value(0);
    FontChooser::applyTo(&box, FontChoice{family, 7, QColor(0, 128, 0)});
    EXPECT_EQ(box.font().family(), family);
    EXPECT_EQ(box.font().pointSize(), 7);
    EXPECT_TRUE(box.font().bold());
    EXPECT_TRUE(box.font().italic());
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(FontChooser::of(&box), (FontChoice{family, 7, QColor(0, 128, 0)}));
}

TEST(FontChoiceApply, AColourTheDarkBoxWouldHideStandsOnWhite) {
    const struct {
        QColor base, chosen, shownOn;
    } cases[] = {
        {QColor(20, 22, 24), QColor(0, 0, 0), QColor(255, 255, 255)},      // black on dark
        {QColor(20, 22, 24), QColor(0, 0, 128), QColor(255, 255, 255)},    // navy on dark
        {QColor(20, 22, 24), QColor(255, 255, 0), QColor(20, 22, 24)},     // yellow: readable
        {QColor(255, 255, 255), QColor(0, 128, 0), QColor(255, 255, 255)}, // light box: as it was
    };
    for (const auto& c : cases) {
        QPlainTextEdit box;
        QPalette p = box.palette();
        p.setColor(QPalette::Base, c.base);
        box.setPalette(p);
        FontChooser::applyTo(&box, FontChoice{box.font().family(), 9, c.chosen});
        EXPECT_EQ(box.palette().color(QPalette::Base), c.shownOn) << c.chosen.name().toStdString();
        EXPECT_EQ(box.palette().color(QPalette::Text), c.chosen);
    }
}

} // namespace
