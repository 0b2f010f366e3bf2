#pragma once

// The Dialer view of the main window: the keypad, the dial buttons and the call log.

#include <QObject>
#include <QString>

#include <memory>

class Dialer;
class QPushButton;
class QToolButton;
struct WindowContext;

namespace platform {
class SerialPorts;
class SteadyWait;
} // namespace platform

class DialerController : public QObject {
    Q_OBJECT
public:
    explicit DialerController(WindowContext& context, QObject* parent = nullptr);
    ~DialerController() override;

    // Dials a number through the modem (the keypad's Send, the entry dial buttons, a drop on
    // the Dialer tool button); shows what went wrong and sets the dial controls' states.
    void DialNumber(const QString& number);

    // The selected entry's telephone number ("Dial Entry Phone No.") or its work or pager
    // number ("Dial Entry Work/Pager No."); the menu items run these too.
    void dialEntryPhone();
    void dialEntryWork();

    // Something dropped on the Dialer tool button by the control of this name: an entry
    // dragged from the entry list is dialed.
    void dropOnDialer(const QString& sourceName);

    // The wait between the modem's init string and the dial command (tests put in one that
    // returns at once).
    void setWait(std::shared_ptr<platform::SteadyWait> wait);

    // The ports' devices come from the settings file: section "Ports", key "COM1" to "COM8",
    // the device path; /dev/ttyS0 to /dev/ttyS7 when missing.
    static QString portDeviceSection() { return QStringLiteral("Ports"); }

private:
    void createControls();
    void pressKey(const QString& text);
    void back();
    void clearAll();
    void send();
    void hangUp(QPushButton* button);
    void dialEntry(const QString& key);
    void setDialControlsEnabled(bool enabled, bool includingFax);

    WindowContext& context_;
    std::unique_ptr<platform::SerialPorts> ports_;
    std::unique_ptr<Dialer> dialer_;
    QToolButton* TButton12 = nullptr;
    QToolButton* TButton32 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* Command25 = nullptr;
};
