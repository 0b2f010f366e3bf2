/*
 * Connects the keypad and the address book's dial requests to a Dialer, and shows the user the
 * result. Both routes end in DialNumber, which reads the settings, dials, stores the port
 * identifier in the shared AppState, then shows any message and sets the buttons. Send adds its
 * own button changes around that call. The entry dial and fax buttons belong to the window, so the
 * view changes them through signals.
 */
#include "books/dialer/dialer_view.h"

#include "books/dialer/call_log.h"
#include "books/dialer/dialer.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/serial_port.h"
#include "platform/steady_wait.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <array>

DialerView::DialerView(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QWidget(parent), state_(state), store_(store) {
    setObjectName(QStringLiteral("dialerView"));
    // The device is looked up whenever SerialPorts asks for it, so a changed "Ports" entry counts
    // without rebuilding the view. The Dialer made next keeps a reference to this object; ports_
    // is declared before dialer_, so it is destroyed after it.
    ports_ = std::make_unique<platform::SerialPorts>([this](int port) {
        const QString device = store_.readString(state_.settingsFile(), portDeviceSection(),
                                                 QStringLiteral("COM%1").arg(port), QString());
        return device.isEmpty() ? platform::SerialPorts::defaultDevice(port) : device;
    });
    dialer_ = std::make_unique<Dialer>(*ports_, std::make_shared<platform::SteadyClockWait>());
    build();
}

// The ports close with the program (dropping the modem's DTR line).
DialerView::~DialerView() = default;

void DialerView::setWait(std::shared_ptr<platform::SteadyWait> wait) {
    dialer_->setWait(std::move(wait));
}

void DialerView::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Label21 = named<QLabel>("Label21", QStringLiteral("Phone Dialer"));
    column->addWidget(Label21);
    Label16 = named<QLabel>("Label16");
    Label16->setFrameShape(QFrame::Box);
    column->addWidget(Label16);

    // The keypad.
    Picture3 = named<QWidget>("Picture3");
    auto* keypad = new QGridLayout(Picture3);
    static const char* const keys[][2] = {{"&1", "1"}, {"&2", "2"}, {"&3", "3"}, {"&4", "4"},
                                          {"&5", "5"}, {"&6", "6"}, {"&7", "7"}, {"&8", "8"},
                                          {"&9", "9"}, {"&*", "*"}, {"&0", "0"}, {",", ","}};
    // Keys are named Command8 to Command19 and fill rows of three: i = 9 is Command17, "*", at row
    // 3, column 0. The first text of a pair is the button's label, where & marks the shortcut
    // letter; the second is what the key adds to the display.
    for (int i = 0; i < 12; ++i) {
        auto* key = named<QPushButton>(QStringLiteral("Command%1").arg(8 + i),
                                       QString::fromLatin1(keys[i][0]));
        const QString appends = QString::fromLatin1(keys[i][1]);
        connect(key, &QPushButton::clicked, this, [this, appends] { pressKey(appends); });
        keypad->addWidget(key, i / 3, i % 3);
    }
    column->addWidget(Picture3);

    auto* row = new QHBoxLayout;
    Command20 = named<QPushButton>("Command20", QStringLiteral("&Back"));
    Command21 = named<QPushButton>("Command21", QStringLiteral("&Clear All"));
    Command22 = named<QPushButton>("Command22", QStringLiteral("&Hang Up"));
    Command24 = named<QPushButton>("Command24", QStringLiteral("&Send"));
    for (QPushButton* b : {Command20, Command21, Command22, Command24})
        row->addWidget(b);
    column->addLayout(row);
    column->addStretch();
    connect(Command20, &QPushButton::clicked, this, &DialerView::back);
    connect(Command21, &QPushButton::clicked, this, &DialerView::clearAll);
    connect(Command22, &QPushButton::clicked, this, [this] { hangUp(Command22); });
    connect(Command24, &QPushButton::clicked, this, &DialerView::send);

    // The second Hang Up; the window places it.
    Command25 = named<QPushButton>("Command25", QStringLiteral("&Hang Up"));
    // Kept out of this view's layouts so that the window can put it in its own. The explicit hide
    // stays in force when the window is shown, until a call placed from elsewhere shows the
    // button.
    Command25->setParent(this);
    Command25->hide();
    connect(Command25, &QPushButton::clicked, this, [this] { hangUp(Command25); });
}

void DialerView::pressKey(const QString& text) {
    Label16->setText(Label16->text() + text);
}

void DialerView::back() {
    // chopped() must not be asked for more characters than there are, hence 0 for an empty
    // display.
    Label16->setText(Label16->text().chopped(Label16->text().isEmpty() ? 0 : 1));
}

void DialerView::clearAll() {
    Label16->clear();
}

void DialerView::send() {
    // DialNumber processes events and may show message boxes, so Hang Up is disabled until it
    // returns.
    Command22->setEnabled(false);
    DialNumber(Label16->text());
    // Whatever happened, the keypad now offers only Hang Up.
    emit entryDialEnabledChanged(false);
    // Must follow DialNumber, which enables Send and the entry dial buttons again after an empty
    // or failed dial. From the keypad the user therefore presses Hang Up before dialing again.
    Command24->setEnabled(false);
    Command22->setEnabled(true);
}

void DialerView::hangUp(QPushButton* button) {
    dialer_->hangUp();
    // Hanging up does not reset the dialer's identifier, so the state keeps the number of the port
    // just closed, or the negative result of a failed open.
    state_.CommPortId = dialer_->commPortId();
    if (button == Command25)
        Command25->hide();
    // The fax button is left as it was; it is included after an empty or failed dial.
    setDialControlsEnabled(true, false);
}

void DialerView::setDialControlsEnabled(bool enabled, bool includingFax) {
    emit entryDialEnabledChanged(enabled);
    Command24->setEnabled(enabled);
    if (includingFax)
        emit faxEnabledChanged(enabled);
}

void DialerView::dialEntryPhone(const QString& entryName) {
    dialEntry(entryName, QStringLiteral("Phone"));
}

void DialerView::dialEntryWork(const QString& entryName) {
    dialEntry(entryName, QStringLiteral("Work"));
}

void DialerView::dialEntry(const QString& entryName, const QString& key) {
    QString number;
    // Without an entry or a letter file the number stays empty, and DialNumber then tells the user
    // that no number was entered.
    if (!entryName.isEmpty() && !state_.LetterFilePath.isEmpty())
        number = store_.readString(state_.LetterFilePath, entryName, key, QString());
    DialNumber(number);
}

void DialerView::DialNumber(const QString& number) {
    // Lets events already waiting, such as repaints, run before the dial with its pause of 2.5
    // seconds.
    QCoreApplication::processEvents();
    // Read again for each call, so changed settings apply to the next dial without a restart.
    const DialSettings settings = DialSettings::read(store_, state_.settingsFile());
    const CallLog log(state_.folders.programFile(QStringLiteral("phonelog.txt")));
    // The callback runs inside dial(), so its box comes up before anything is written. The failed
    // write then leads to the second box, the one with the error number.
    const Dialer::Outcome outcome = dialer_->dial(number, settings, log, [this] {
        platform::messageBox(QStringLiteral("Please run P.I.M. Setup to set the appropriate COM "
                                            "port."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Hardware Error"), window());
    });
    // Stored for every outcome: a failed open leaves its negative code in the state, and an empty
    // number leaves the identifier unchanged.
    state_.CommPortId = dialer_->commPortId();

    switch (outcome.result) {
    case Dialer::Result::NoNumber:
        platform::messageBox(QStringLiteral("No Phone Number was Entered. Do try again."),
                             platform::Buttons::Ok, platform::Icon::Information, QString(),
                             window());
        setDialControlsEnabled(true, true);
        break;
    case Dialer::Result::DialFailed:
        platform::messageBox(
            QStringLiteral("Unable to dial number. Error Number %1.").arg(outcome.error),
            platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Error"), window());
        setDialControlsEnabled(true, true);
        break;
    case Dialer::Result::Dialled:
        // A log error does not undo the call: the user is told, and the controls still change to
        // those of a call in progress.
        if (!outcome.logError.isEmpty())
            platform::messageBox(QStringLiteral("The call could not be added to the call log: ") +
                                     outcome.logError,
                                 platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QStringLiteral("Error"), window());
        // Placed outside the dialer view: the second Hang Up lets the user end it from there.
        if (!Command24->isVisibleTo(window()))
            Command25->show();
        // The entry dial buttons and Send stay off until a hang-up enables them again.
        setDialControlsEnabled(false, false);
        break;
    }
}
