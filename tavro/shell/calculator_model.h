#pragma once

// The Numerette machine: a four-function calculator that works on the text of its display.
// Digits are appended to the display, an operator combines the display with the previous
// operand, and "%" turns the display into a fraction of 100 that the next operator multiplies
// the result so far by. No widget in here: the window only forwards its keys.

#include <QChar>
#include <QString>

class CalculatorModel {
public:
    enum class Outcome { Done, DivideByZero };

    // The operator keys by index, as the window numbers them.
    static constexpr const char* operatorCaptions[5] = {"/", "+", "X", "-", "="};

    CalculatorModel() { start(); }

    const QString& display() const { return readout_; }

    void digit(int d);
    void decimalPoint();
    Outcome op(QChar caption); // '/', '+', 'X', '-', '='
    void percent();
    void clearEntry();
    void clearAll();

    // A typed key: digits, '.', '=', '+', '-', '/', 'X'/'x', '%', 'C'/'c' (clear all) and
    // 'E'/'e' (clear entry). Returns false for a key the calculator does not take.
    bool key(QChar k, Outcome* outcome = nullptr);
    static bool takesKey(QChar k);

    // The text shown in place of a result that is too large or not a number.
    static QString errorText() { return QStringLiteral("Error"); }
    // A number as the display shows a result: its ordinary form, no trailing point.
    static QString formatNumber(double value);

private:
    enum class Input { None, Nums, Ops, Percent, Neg, ClearEntry };

    void start();
    void startNumber();

    QString readout_ = QStringLiteral("0.");
    QString accumulator_;  // the result so far, as text (a typed first operand keeps its form)
    QString enteredValue_; // the second operand of the pending operation
    bool hasPoint_ = false;
    int operandCount_ = 0; // 0, 1 or 2
    Input input_ = Input::None;
    QChar pendingOp_ = u' '; // ' ', an operator caption, or '%'
    // What a "%" replaced, so that a number typed right after it can take the percentage's place.
    QChar opBeforePercent_ = u' ';
    bool percentCounted_ = false;
};
