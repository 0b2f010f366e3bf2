/*
 * Tests the calculator twice: the model alone through strings of keys, and the window through its
 * named buttons and typed keys. The table test feeds each string one character at a time into a
 * fresh model and compares the final display, so a new rule needs only a new row. The window tests
 * check what the model cannot show: captions, the message for a division by zero, and the state
 * kept while the window is hidden.
 */
#include "shell/calculator.h"
#include "shell/calculator_model.h"
#include "testing/test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

// Two hundred nines are still a finite double but their product is not, while four hundred are
// already beyond its range. The table thus reaches the error through a result as well as through
// an operand.
std::string nines(int n) {
    return std::string(n, '9');
}

struct Case {
    std::string keys;
    const char* display;
    bool divideByZero = false;
};

// Keys as typed on the keyboard: digits, '.', operators, '%', 'C' clear all, 'E' clear entry.
TEST(CalculatorModel, KeySequences) {
    // A display with a trailing point is a number as typed, one without is a computed result:
    // "12+3=" ends in "15", while "8X=" still shows "8.". In "200+10%=" the percent sign takes the
    // place of the plus, so the result is 200 times 0.1, which is 20 and not 220.
    const Case cases[] = {
        {"", "0."},
        {"12+3=", "15"},
        {"7/0=", "7.", true},
        {"7/0=C", "0.", true},
        {"7/0=C6X7=", "42", true},
        {"-5+2=", "-3"},
        {"5.25", "5.25"},
        {"5.2.5", "5.25"},
        {".5", "0.5"},
        {"8X=", "8."},
        {"8X=2=", "2."}, // "=" after "=" takes the new number as typed
        {"50%=", "0.5"},
        {"50%=X4=", "2"},
        {"200X10%=", "20"},
        {"200+10%=", "20"},
        {"5X-3=", "-15"},
        {"12+3=+1=", "16"},
        {"9E4+", "4."},
        {"9+9E4=", "13"},
        {"0.1+0.2=", "0.3"},
        {"1/3=", "0.333333333333333"},
        // A number typed after "%" takes the percentage's place; "=" keeps computing.
        {"2+3%5=", "7"},
        {"2+3%5=+1=", "8"},
        {"2+3%E5=", "7"},
        {"2+3%.5=", "2.5"},
        {"2+3%%", "0.0003"},
        {"2+3%%=", "0.0006"},
        {"5%%%=", "5E-06"},
        // Results too large or not a number show the error text and start afresh.
        {"99999999999999999999X99999999999999999999=X", "1E+40"},
        {nines(200) + "X" + nines(200) + "=", "Error"},
        {nines(200) + "X" + nines(200) + "=3+4=", "7"},
        {nines(400) + "-" + nines(400) + "=", "Error"},
        {nines(400) + "%", "Error"},
        {nines(400) + "%5+1=", "6"},
        {"1E+1000", "1000."}, // "E" clears the entry; digits after it start afresh
    };
    for (const Case& c : cases) {
        CalculatorModel m;
        bool divided = false;
        for (char k : c.keys) {
            CalculatorModel::Outcome outcome = CalculatorModel::Outcome::Done;
            // A refused key ends the whole test, since the remaining keys would then describe
            // another calculation.
            ASSERT_TRUE(m.key(QChar::fromLatin1(k), &outcome)) << c.keys;
            // The outcome belongs to one key only, so it is gathered over the sequence; in "7/0=C"
            // the last key reports Done.
            divided = divided || outcome == CalculatorModel::Outcome::DivideByZero;
        }
        EXPECT_EQ(m.display(), QString::fromLatin1(c.display)) << c.keys;
        EXPECT_EQ(divided, c.divideByZero) << c.keys;
        // The library's own spelling of infinity or not-a-number must not reach the display,
        // whatever the expected text in the row says.
        EXPECT_FALSE(m.display().contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << c.keys;
        EXPECT_FALSE(m.display().contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << c.keys;
    }
}

TEST(CalculatorModel, TakesOnlyItsKeys) {
    CalculatorModel m;
    EXPECT_FALSE(m.key(u'q'));
    EXPECT_FALSE(m.key(u' '));
    EXPECT_EQ(m.display(), QStringLiteral("0."));
}

class CalculatorWindow : public ::testing::Test {
protected:
    // Declared before calc, so it is constructed first and outlives the window.
    testing_support::MessageBoxes boxes;
    Calculator calc;

    void click(const QString& name) {
        // Looked up as QAbstractButton because the keys are push buttons while TButton1 is a tool
        // button.
        auto* b = calc.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        b->click();
    }
};

TEST_F(CalculatorWindow, KeysByNameAndCaptions) {
    EXPECT_EQ(calc.windowTitle(), QStringLiteral("Numerette"));
    // The captions are written out instead of taken from the model's table, so a changed order
    // there makes this test fail.
    const char* captions[] = {"/", "+", "X", "-", "="};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(calc.findChild<QPushButton*>(QStringLiteral("Operator_%1").arg(i))->text(),
                  QString::fromLatin1(captions[i]));
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(calc.findChild<QPushButton*>(QStringLiteral("Number_%1").arg(d))->text(),
                  QString::number(d));
    EXPECT_EQ(calc.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Exit Numerette"));
    EXPECT_EQ(calc.findChild<QLabel*>(QStringLiteral("Readout"))->text(), QStringLiteral("0."));
}

TEST_F(CalculatorWindow, ClicksDivideByZeroMessageAndExitKeepsState) {
    calc.showCalculator();
    click(QStringLiteral("Number_7"));
    click(QStringLiteral("Operator_0"));
    click(QStringLiteral("Number_0"));
    click(QStringLiteral("Operator_4"));
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Can't divide by zero."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Numerette"));
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(calc.readout(), QStringLiteral("7."));

    // "7." is a kept operand here and not a number being typed, so the point begins a new number:
    // "0." and then "0.5".
    click(QStringLiteral("Decimal"));
    click(QStringLiteral("Number_5"));
    click(QStringLiteral("TButton1"));
    EXPECT_FALSE(calc.isVisible());
    calc.showCalculator();
    EXPECT_EQ(calc.readout(), QStringLiteral("0.5"));
    click(QStringLiteral("Cancel"));
    EXPECT_EQ(calc.readout(), QStringLiteral("0."));
}

TEST_F(CalculatorWindow, TypedKeys) {
    calc.showCalculator();
    // The lower-case x checks that typed letters work in either case; 12 times 3 gives 36.
    QTest::keyClicks(&calc, QStringLiteral("12x3="));
    EXPECT_EQ(calc.readout(), QStringLiteral("36"));
    QTest::keyClicks(&calc, QStringLiteral("e"));
    EXPECT_EQ(calc.readout(), QStringLiteral("0."));
    // A plain QDialog is rejected and hidden by Escape, so this fails if the key reaches the base
    // class.
    QTest::keyClick(&calc, Qt::Key_Escape);
    EXPECT_TRUE(calc.isVisible());
}

} // namespace
