/*
 * Runs the calculator as a small state machine over the text of its display. digit and
 * decimalPoint edit readout_, while op and percent count operands, and op computes once two are
 * there, using the operator remembered from the press before. input_ records what kind of key came
 * last and so decides whether a digit continues the number or begins a new one. start resets the
 * counters and flags but not the texts, so an error can stay on the display until the next number.
 */
#include "shell/calculator_model.h"

#include "platform/vb_strings.h"

#include <cmath>

namespace {
// Operands are kept as text and become numbers only for a calculation, which is why a typed "8."
// keeps its point after an operator.
double valueOf(const QString& text) {
    return platform::Val(text);
}
} // namespace

void CalculatorModel::start() {
    hasPoint_ = false;
    operandCount_ = 0;
    input_ = Input::None;
    pendingOp_ = u' ';
    opBeforePercent_ = u' ';
    percentCounted_ = false;
}

QString CalculatorModel::formatNumber(double value) {
    if (!std::isfinite(value))
        return errorText();
    // Negative zero compares equal to 0 as well, so it is shown without a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits: what a double holds reliably, so 0.1 + 0.2 shows 0.3.
    QString text = QString::number(value, 'g', 15);
    return text.toUpper();
}

// A number typed right after "%" replaces the percentage, as if it had been cleared first:
// the operator that "%" took over applies again and the percentage no longer counts as an
// operand. Without this "2 + 3 % 5 =" would collect a third operand and "=" would never
// compute again.
void CalculatorModel::startNumber() {
    if (input_ == Input::Percent) {
        pendingOp_ = opBeforePercent_;
        if (percentCounted_)
            --operandCount_;
        percentCounted_ = false;
    }
}

void CalculatorModel::digit(int d) {
    if (d < 0 || d > 9)
        return;
    const QChar c = QChar(u'0' + d);
    if (input_ != Input::Nums) {
        startNumber();
        // The lone point marks where whole digits go in. Typing 7 and 5 turns "." into "7." and
        // then "75.".
        readout_ = QStringLiteral(".");
        hasPoint_ = false;
    }
    if (hasPoint_) {
        readout_ += c;
    } else {
        const int point = readout_.indexOf(u'.');
        readout_ = (point < 0 ? readout_ : readout_.left(point)) + c + u'.';
    }
    // The digit branch above began again from ".", so the minus pressed before is put back here:
    // "-" and then 5 gives "-5.".
    if (input_ == Input::Neg)
        readout_ = u'-' + readout_;
    input_ = Input::Nums;
}

// A second point within a number changes nothing: "5.2.5" reads as 5.25.
void CalculatorModel::decimalPoint() {
    if (input_ == Input::Neg) {
        readout_ = QStringLiteral("-0.");
    } else if (input_ != Input::Nums) {
        startNumber();
        readout_ = QStringLiteral("0.");
    }
    hasPoint_ = true;
    input_ = Input::Nums;
}

CalculatorModel::Outcome CalculatorModel::op(QChar c) {
    Outcome outcome = Outcome::Done;
    const QString readoutBefore = readout_;
    // Only a typed number is counted here; a percentage has counted itself already. Pressing two
    // operators in a row therefore adds no operand and computes nothing.
    if (input_ == Input::Nums)
        ++operandCount_;
    switch (operandCount_) {
    case 0:
        if (c == u'-' && input_ != Input::Neg) {
            readout_ = u'-' + readout_;
            input_ = Input::Neg;
        }
        break;
    case 1:
        accumulator_ = readout_;
        // After another operator a minus is the sign of the next number. In "5X-3=" the X stays
        // pending and the result is -15. After "=" the minus subtracts from the result instead.
        if (c == u'-' && input_ != Input::Nums && pendingOp_ != u'=') {
            readout_ = QStringLiteral("-");
            input_ = Input::Neg;
        }
        break;
    default: {
        enteredValue_ = readoutBefore;
        const double a = valueOf(accumulator_);
        const double b = valueOf(enteredValue_);
        double result = a;
        bool computed = true;
        switch (pendingOp_.unicode()) {
        case u'+':
            result = a + b;
            break;
        case u'-':
            result = a - b;
            break;
        case u'X':
        case u'%':
            result = a * b;
            break;
        case u'/':
            // accumulator_ stays as it was, so "7/0=" shows "7." again and the calculation can go
            // on from there.
            if (b == 0) {
                outcome = Outcome::DivideByZero;
                computed = false;
            } else {
                result = a / b;
            }
            break;
        // The last calculation was finished by "=", so the new number replaces its result: "8X=2="
        // ends with "2.".
        case u'=':
            accumulator_ = enteredValue_;
            computed = false;
            break;
        default:
            computed = false;
            break;
        }
        if (computed)
            accumulator_ = formatNumber(result);
        // The result is the first operand of what follows, so "12+3=+1=" gives 16.
        operandCount_ = 1;
        if (computed && !std::isfinite(result)) {
            // Too large or not a number: say so and start afresh with the next key.
            readout_ = errorText();
            accumulator_.clear();
            enteredValue_.clear();
            start();
            return outcome;
        }
        readout_ = accumulator_;
        break;
    }
    }
    // After a sign the earlier operator must stay pending, or the X in "5X-3" would be lost.
    if (input_ != Input::Neg) {
        input_ = Input::Ops;
        pendingOp_ = c;
    }
    percentCounted_ = false;
    return outcome;
}

void CalculatorModel::percent() {
    readout_ = formatNumber(valueOf(readout_) / 100);
    // "%" again on the percentage divides it again but is no further operand.
    if (input_ != Input::Percent) {
        opBeforePercent_ = pendingOp_;
        ++operandCount_;
        percentCounted_ = true;
    }
    input_ = Input::Percent;
    pendingOp_ = u'%';
    hasPoint_ = true;
    // This comes after the assignments above because start must undo them; the error text stays on
    // the display.
    if (readout_ == errorText()) {
        accumulator_.clear();
        start();
    }
}

void CalculatorModel::clearEntry() {
    startNumber(); // a cleared percentage is withdrawn as well
    readout_ = QStringLiteral("0.");
    hasPoint_ = false;
    // Since this state is not Nums, the zero shown is no operand: in "9+9E4=" only 9 and 4 count,
    // which gives 13.
    input_ = Input::ClearEntry;
}

void CalculatorModel::clearAll() {
    readout_ = QStringLiteral("0.");
    accumulator_ = QStringLiteral("0");
    enteredValue_ = QStringLiteral("0");
    start();
}

bool CalculatorModel::key(QChar k, Outcome* outcome) {
    Outcome result = Outcome::Done;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would not give 0 to
    // 9.
    if (k.isDigit() && k.unicode() < 128)
        digit(k.unicode() - u'0');
    else if (k == u'.')
        decimalPoint();
    else if (k == u'=' || k == u'+' || k == u'-' || k == u'/')
        result = op(k);
    else if (k == u'X' || k == u'x')
        result = op(u'X');
    else if (k == u'%')
        percent();
    else if (k == u'C' || k == u'c')
        clearAll();
    else if (k == u'E' || k == u'e')
        clearEntry();
    else
        return false;
    if (outcome)
        *outcome = result;
    return true;
}

bool CalculatorModel::takesKey(QChar k) {
    // This set must match the branches of key, because the window asks here first and does not
    // look at what key returns.
    return (k.isDigit() && k.unicode() < 128) || QStringLiteral(".=+-/Xx%CcEe").contains(k);
}
