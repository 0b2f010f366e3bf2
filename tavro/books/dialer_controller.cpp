/*
 * Connects the keypad, dial and hang-up buttons of a window to one Dialer and sets which of them
 * are enabled around a call. A number comes from the text of Label16 through send, or from the
 * selected entry's letter file through dialEntry, and both routes end in DialNumber. That reads
 * the settings, dials, and picks the message and button states from the outcome; hangUp turns the
 * dial buttons on again. The window's own controls must exist before construction, because the
 * buttons are looked up and connected once.
 */
#include "books/dialer_controller.h"

#include "books/call_log.h"
#include "books/dialer.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/serial_port.h"
#include "platform/steady_wait.h"
#include "shell/controls.h"
#include "shell/window_context.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Puts a widget into a container's box layout after one of its controls (at the end when that
// control is not there).
void insertAfter(QWidget* container, const QString& afterName, QWidget* widget) {
    auto* box = qobject_cast<QBoxLayout*>(container->layout());
    if (!box) {
        widget->setParent(container);
        return;
    }
    // Starting from the item count makes a missing name append. With three items and the name at
    // index 1, the widget goes in at 2.
    int at = box->count();
    for (int i = 0; i < box->count(); ++i) {
        if (QWidget* w = box->itemAt(i)->widget(); w && w->objectName() == afterName)
            at = i + 1;
    }
    box->insertWidget(at, widget);
}

} // namespace

DialerController::DialerController(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    // The device is looked up when a port is used: port 2 reads key COM2, and a missing key or an
    // empty value gives the default device.
    ports_ = std::make_unique<platform::SerialPorts>([this](int port) {
        const QString device =
            context_.store.readString(context_.state.settingsFile(), portDeviceSection(),
                                      QStringLiteral("COM%1").arg(port), QString());
        return device.isEmpty() ? platform::SerialPorts::defaultDevice(port) : device;
    });
    // The Dialer works on *ports_, so ports_ has to be created first and, being declared first in
    // the class, is destroyed last.
    dialer_ = std::make_unique<Dialer>(*ports_, std::make_shared<platform::SteadyClockWait>());
    createControls();
}

// The ports close with the program (dropping the modem's DTR line).
DialerController::~DialerController() = default;

void DialerController::setWait(std::shared_ptr<platform::SteadyWait> wait) {
    dialer_->setWait(std::move(wait));
}

void DialerController::createControls() {
    // The keypad.
    static const char* const keys[][2] = {{"&1", "1"}, {"&2", "2"}, {"&3", "3"}, {"&4", "4"},
                                          {"&5", "5"}, {"&6", "6"}, {"&7", "7"}, {"&8", "8"},
                                          {"&9", "9"}, {"&*", "*"}, {"&0", "0"}, {",", ","}};
    // Index 0 is Command8 with the digit 1 and index 11 is Command19 with the comma; a button the
    // window lacks is skipped.
    for (int i = 0; i < 12; ++i) {
        auto* key = context_.control<QPushButton>(QStringLiteral("Command%1").arg(8 + i));
        if (!key)
            continue;
        key->setText(QString::fromLatin1(keys[i][0]));
        const QString appends = QString::fromLatin1(keys[i][1]);
        connect(key, &QPushButton::clicked, this, [this, appends] { pressKey(appends); });
    }
    if (auto* b = context_.control<QPushButton>(QStringLiteral("Command20")))
        connect(b, &QPushButton::clicked, this, &DialerController::back);
    if (auto* b = context_.control<QPushButton>(QStringLiteral("Command21")))
        connect(b, &QPushButton::clicked, this, &DialerController::clearAll);
    Command22 = context_.control<QPushButton>(QStringLiteral("Command22"));
    if (Command22)
        connect(Command22, &QPushButton::clicked, this, [this] { hangUp(Command22); });
    Command24 = context_.control<QPushButton>(QStringLiteral("Command24"));
    if (Command24)
        connect(Command24, &QPushButton::clicked, this, &DialerController::send);

    // The second Hang Up stands above the views, so that a call placed from the P.I.M. view
    // can be ended there.
    Command25 = new QPushButton(QStringLiteral("&Hang Up"));
    Command25->setObjectName(QStringLiteral("Command25"));
    Command25->hide();
    if (QWidget* tabs = context_.control(QStringLiteral("tabStrip")))
        insertAfter(tabs, QStringLiteral("Picture1_2"), Command25);
    else
        Command25->setParent(context_.window);
    connect(Command25, &QPushButton::clicked, this, [this] { hangUp(Command25); });

    // The entry dial buttons of the address-book tool bar.
    TButton12 = toolButton("TButton12", QStringLiteral("Dial Entry Phone No."), "call-start");
    TButton32 = toolButton("TButton32", QStringLiteral("Dial Entry Work/Pager No."), "phone");
    if (QWidget* tools = context_.control(QStringLiteral("Picture2"))) {
        // TButton12 must be placed first, since the next call looks for it by name; the order
        // becomes TButton30, TButton12, TButton32.
        insertAfter(tools, QStringLiteral("TButton30"), TButton12);
        insertAfter(tools, QStringLiteral("TButton12"), TButton32);
    } else {
        TButton12->setParent(context_.window);
        TButton32->setParent(context_.window);
    }
    connect(TButton12, &QToolButton::clicked, this, &DialerController::dialEntryPhone);
    connect(TButton32, &QToolButton::clicked, this, &DialerController::dialEntryWork);
}

void DialerController::pressKey(const QString& text) {
    if (auto* display = context_.control<QLabel>(QStringLiteral("Label16")))
        display->setText(display->text() + text);
}

// chopped must not be given more than the text's length, so an empty display chops 0 characters.
void DialerController::back() {
    if (auto* display = context_.control<QLabel>(QStringLiteral("Label16")))
        display->setText(display->text().chopped(display->text().isEmpty() ? 0 : 1));
}

void DialerController::clearAll() {
    if (auto* display = context_.control<QLabel>(QStringLiteral("Label16")))
        display->clear();
}

void DialerController::send() {
    auto* display = context_.control<QLabel>(QStringLiteral("Label16"));
    // DialNumber handles pending events, so Hang Up is off until it returns.
    if (Command22)
        Command22->setEnabled(false);
    DialNumber(display ? display->text() : QString());
    // Whatever happened, the keypad now offers only Hang Up.
    TButton12->setEnabled(false);
    // This overrides the states DialNumber set. An empty number had turned the dial buttons and
    // the fax button on; the dial buttons go off again and the fax button stays on.
    TButton32->setEnabled(false);
    if (Command24)
        Command24->setEnabled(false);
    if (Command22)
        Command22->setEnabled(true);
}

void DialerController::hangUp(QPushButton* button) {
    dialer_->hangUp();
    context_.state.CommPortId = dialer_->commPortId();
    if (button == Command25)
        Command25->hide();
    setDialControlsEnabled(true, false);
}

// With includingFax false, TButton24 keeps the state it had. Command22 is not touched here; send
// switches it itself.
void DialerController::setDialControlsEnabled(bool enabled, bool includingFax) {
    TButton12->setEnabled(enabled);
    TButton32->setEnabled(enabled);
    if (Command24)
        Command24->setEnabled(enabled);
    if (includingFax) {
        if (auto* fax = context_.control(QStringLiteral("TButton24")))
            fax->setEnabled(enabled);
    }
}

void DialerController::dialEntryPhone() {
    dialEntry(QStringLiteral("Phone"));
}

void DialerController::dialEntryWork() {
    dialEntry(QStringLiteral("Work"));
}

// The drop brings no entry with it: the one dialed is the current row of List1.
void DialerController::dropOnDialer(const QString& sourceName) {
    if (sourceName == QStringLiteral("List1"))
        dialEntry(QStringLiteral("Phone"));
}

// The entry's list text is its section in the letter file and key picks the field, so Adams, Ann
// with Work reads Work under [Adams, Ann]. Without a selection or a letter file the number stays
// empty, which DialNumber reports.
void DialerController::dialEntry(const QString& key) {
    QString name;
    if (auto* list = context_.control<QListWidget>(QStringLiteral("List1")))
        if (QListWidgetItem* item = list->currentItem())
            name = item->text();
    QString number;
    if (!name.isEmpty() && !context_.state.LetterFilePath.isEmpty())
        number = context_.store.readString(context_.state.LetterFilePath, name, key, QString());
    DialNumber(number);
}

void DialerController::DialNumber(const QString& number) {
    QCoreApplication::processEvents();
    // Settings are read for every dial, so a change made in setup applies to the next call.
    const DialSettings settings = DialSettings::read(context_.store, context_.state.settingsFile());
    const CallLog log(context_.state.folders.programFile(QStringLiteral("phonelog.txt")));
    // The callback reports a hardware error while dial is still running; a missing device
    // therefore shows this box first and the DialFailed box after it.
    const Dialer::Outcome outcome = dialer_->dial(number, settings, log, [this] {
        platform::messageBox(QStringLiteral("Please run P.I.M. Setup to set the appropriate COM "
                                            "port."),
                             platform::Buttons::Ok, platform::Icon::Information,
                             QStringLiteral("Hardware Error"), context_.window);
    });
    // Copied before the switch so that a failure is recorded too, when the id can be a negative
    // error number.
    context_.state.CommPortId = dialer_->commPortId();

    switch (outcome.result) {
    case Dialer::Result::NoNumber:
        platform::messageBox(QStringLiteral("No Phone Number was Entered. Do try again."),
                             platform::Buttons::Ok, platform::Icon::Information, QString(),
                             context_.window);
        setDialControlsEnabled(true, true);
        break;
    case Dialer::Result::DialFailed:
        platform::messageBox(
            QStringLiteral("Unable to dial number. Error Number %1.").arg(outcome.error),
            platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("Error"),
            context_.window);
        setDialControlsEnabled(true, true);
        break;
    // A log failure does not undo the call, so the controls still change to their in-call states.
    // isVisibleTo does not depend on the window itself being on screen, only on Command24 and the
    // parents between them.
    case Dialer::Result::Dialled:
        if (!outcome.logError.isEmpty())
            platform::messageBox(QStringLiteral("The call could not be added to the call log: ") +
                                     outcome.logError,
                                 platform::Buttons::Ok, platform::Icon::Exclamation,
                                 QStringLiteral("Error"), context_.window);
        // Placed outside the dialer view: the second Hang Up lets the user end it from here.
        if (Command24 && !Command24->isVisibleTo(context_.window))
            Command25->show();
        setDialControlsEnabled(false, false);
        break;
    }
}
