/*
 * Builds the calculator window and passes its keys to the model. Clicked and typed keys meet in
 * press, which gives one character to the model, copies the model's display into Readout through
 * refresh and reports a division by zero. The window does no arithmetic and holds no second copy
 * of the state, so hiding and showing it again continues where the user stopped.
 */
#include "shell/calculator.h"

#include "platform/message_box.h"
#include "shell/common.h"
#include "core/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* key(const QString& name, const QString& caption) {
    auto* b = named<QPushButton>(name, caption);
    // The window takes the typed keys itself; no key holds the focus or is a default button.
    b->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    b->setAutoDefault(false);
    b->setMinimumSize(36, 28);
    return b;
}
} // namespace

Calculator::Calculator(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Numerette"));
    // As no key takes the focus, the dialog itself must be able to hold it; showCalculator relies
    // on this when it calls setFocus.
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(this);
    Readout = named<QLabel>("Readout", QStringLiteral("0."));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameShape(QFrame::Panel);
    Readout->setFrameShadow(QFrame::Sunken);
    // A label does not paint the Window colour of its palette unless it fills its background, so
    // the white set below depends on this.
    Readout->setAutoFillBackground(true);
    QPalette pal = Readout->palette();
    pal.setColor(QPalette::Window, Qt::white);
    // Both colours are fixed as a pair, so the digits stay readable when the desktop palette has
    // light text.
    pal.setColor(QPalette::WindowText, Qt::black);
    Readout->setPalette(pal);
    Readout->setMinimumHeight(28);
    Readout->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addWidget(Readout);

    auto* grid = new QGridLayout;
    column->addLayout(grid);
    auto* cancel = key(QStringLiteral("Cancel"), QStringLiteral("C"));
    auto* cancelEntry = key(QStringLiteral("CancelEntry"), QStringLiteral("CE"));
    auto* percentKey = key(QStringLiteral("Percent"), QStringLiteral("%"));
    auto* decimal = key(QStringLiteral("Decimal"), QStringLiteral("."));
    std::array<QPushButton*, 10> digits{};
    for (int d = 0; d < 10; ++d) {
        digits[d] = key(controlName("Number", d), QString::number(d));
        // d is captured by value because the loop variable is gone when the click comes. For d = 7
        // the character is '7', the same one the keyboard delivers.
        connect(digits[d], &QPushButton::clicked, this, [this, d] { press(QChar(u'0' + d)); });
    }
    std::array<QPushButton*, 5> operators{};
    for (int i = 0; i < 5; ++i) {
        // The index i follows the model's table of captions, so the name Operator_2 and the
        // character 'X' belong together; reordering that table renames the buttons.
        const QString caption = QString::fromLatin1(CalculatorModel::operatorCaptions[i]);
        operators[i] = key(controlName("Operator", i), caption);
        connect(operators[i], &QPushButton::clicked, this, [this, caption] { press(caption[0]); });
    }
    connect(cancel, &QPushButton::clicked, this, [this] { press(u'C'); });
    connect(cancelEntry, &QPushButton::clicked, this, [this] { press(u'E'); });
    connect(percentKey, &QPushButton::clicked, this, [this] { press(u'%'); });
    connect(decimal, &QPushButton::clicked, this, [this] { press(u'.'); });

    // C CE % /
    // 7 8 9 X
    // 4 5 6 -
    // 1 2 3 +
    // 0 . =
    grid->addWidget(cancel, 0, 0);
    grid->addWidget(cancelEntry, 0, 1);
    grid->addWidget(percentKey, 0, 2);
    grid->addWidget(operators[0], 0, 3);
    const int rows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    // Indexes into operators for the right-hand column, from top to bottom: 2 is "X", 3 is "-" and
    // 1 is "+". The "/" at index 0 sits in the row above.
    const int sideOps[3] = {2, 3, 1};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            grid->addWidget(digits[rows[r][c]], r + 1, c);
        grid->addWidget(operators[sideOps[r]], r + 1, 3);
    }
    grid->addWidget(digits[0], 4, 0);
    grid->addWidget(decimal, 4, 1);
    // "=" spans the last two columns, as the bottom row has only three keys.
    grid->addWidget(operators[4], 4, 2, 1, 2);

    auto* exitRow = new QHBoxLayout;
    auto* exitButton = toolButton("TButton1", QStringLiteral("Exit Numerette"), "application-exit");
    exitButton->setFocusPolicy(Qt::NoFocus);
    exitRow->addWidget(exitButton);
    exitRow->addWidget(named<QLabel>("Label1", QStringLiteral("Exit Numerette")), 1);
    column->addLayout(exitRow);
    connect(exitButton, &QToolButton::clicked, this, &QWidget::hide);
}

QString Calculator::readout() const {
    return Readout->text();
}

void Calculator::showCalculator() {
    show();
    raise();
    activateWindow();
    setFocus();
}

void Calculator::press(QChar k) {
    // key leaves the outcome untouched when it refuses a character, so it needs a harmless
    // starting value.
    CalculatorModel::Outcome outcome = CalculatorModel::Outcome::Done;
    model_.key(k, &outcome);
    // The display is updated before the message appears, so it already shows the kept operand
    // while the message is open.
    refresh();
    if (outcome == CalculatorModel::Outcome::DivideByZero)
        platform::messageBox(QStringLiteral("Can't divide by zero."), platform::Buttons::Ok,
                             platform::Icon::Exclamation, QStringLiteral("Numerette"), this);
}

void Calculator::refresh() {
    Readout->setText(model_.display());
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // text() carries the typed character with Shift applied, and takesKey accepts both cases of
    // the letters. Keys with no text, such as the arrows, go on to QDialog.
    if (text.size() == 1 && CalculatorModel::takesKey(text[0])) {
        press(text[0]);
        return;
    }
    // Escape does not close the window: only Exit hides it.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
