#pragma once

// The Dialer view: the keypad with its display, Back, Clear All, Hang Up and Send, and the
// dialing of numbers through the modem with the call log. It builds its own controls.

#include <QString>
#include <QWidget>

#include <memory>

class Dialer;
struct AppState;
class QLabel;
class QPushButton;

namespace platform {
class ProfileStore;
class SerialPorts;
class SteadyWait;
} // namespace platform

class DialerView : public QWidget {
    Q_OBJECT
public:
    DialerView(AppState& state, platform::ProfileStore& store, QWidget* parent = nullptr);
    ~DialerView() override;

    // Dials a number through the modem (the keypad's Send, the entry dial buttons, a drop on
    // the Dialer tool button); shows what went wrong and sets the dial controls' states.
    void DialNumber(const QString& number);

    // The telephone number ("Dial Entry Phone No.") or the work or pager number ("Dial Entry
    // Work/Pager No.") of the entry of that display name in the current letter file.
    void dialEntryPhone(const QString& entryName);
    void dialEntryWork(const QString& entryName);

    // The second "&Hang Up", for a call placed while this view is not shown: the window puts it
    // above the views. Hidden until such a call is placed.
    QPushButton* secondHangUpButton() const { return Command25; }

    // The wait between the modem's init string and the dial command (tests put in one that
    // returns at once).
    void setWait(std::shared_ptr<platform::SteadyWait> wait);

    // The ports' devices come from the settings file: section "Ports", key "COM1" to "COM8",
    // the device path; /dev/ttyS0 to /dev/ttyS7 when missing.
    static QString portDeviceSection() { return QStringLiteral("Ports"); }

signals:
    // The entry dial buttons of the address book are to be enabled or disabled.
    void entryDialEnabledChanged(bool enabled);
    // A failed or empty dial enables the fax button again.
    void faxEnabledChanged(bool enabled);

private:
    void build();
    void pressKey(const QString& text);
    void back();
    void clearAll();
    void send();
    void hangUp(QPushButton* button);
    void dialEntry(const QString& entryName, const QString& key);
    void setDialControlsEnabled(bool enabled, bool includingFax);

    AppState& state_;
    platform::ProfileStore& store_;
    std::unique_ptr<platform::SerialPorts> ports_;
    std::unique_ptr<Dialer> dialer_;
    QLabel* Label21 = nullptr;
    QLabel* Label16 = nullptr;
    QWidget* Picture3 = nullptr;
    QPushButton* Command20 = nullptr;
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* Command25 = nullptr;
};
