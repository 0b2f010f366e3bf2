#pragma once

// The Numerette window `Calculator`: the display `Readout`, the keys `Number_0` ... `Number_9`,
// `Operator_0` ... `Operator_4` ("/", "+", "X", "-", "="), `Decimal`, `Percent`, `Cancel`,
// `CancelEntry`, and the exit button `TButton1` with its label `Label1`. It is shown without
// being modal; Exit hides it and the next opening shows it as it was left.

#include "shell/calculator_model.h"

#include <QDialog>

class QLabel;

class Calculator : public QDialog {
    Q_OBJECT
public:
    explicit Calculator(QWidget* parent = nullptr);

    const CalculatorModel& model() const { return model_; }
    QString readout() const;

    // Shows the window, or brings it to the front with its state as it was left.
    void showCalculator();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(QChar key);
    void refresh();

    CalculatorModel model_;
    QLabel* Readout = nullptr;
};
