#pragma once

// Dialing a number through a Hayes-compatible modem: open the port named in the settings, reset
// the modem with the user's init string, give it time to settle, send the dial command, and log
// the call. The port stays open while the call is up; hanging up closes it.

#include "books/dialer/call_log.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class ProfileStore;
class SerialPorts;
class SteadyWait;
} // namespace platform

// Section COM of the settings file, as the dialer reads it.
struct DialSettings {
    QString init;                          // modem initialisation string
    QString port = QStringLiteral("COM1"); // "COM1" to "COM8"
    QString type = QStringLiteral("Tone"); // "Tone" or "Pulse"
    QString prefix;                        // dialled before every number
    QString log = QStringLiteral("0");     // "1" = log each call

    static DialSettings read(platform::ProfileStore& store, const QString& settingsFile);
    bool logCalls() const;
};

class Dialer {
public:
    // How long the modem gets after its init string before the dial command.
    static constexpr std::chrono::milliseconds settleTime{2500};

    // The modem's commands, as bytes on the wire.
    static QByteArray dialCommand(const QString& type); // "ATDT", "ATDP" or nothing
    static QByteArray initString(const QString& init);  // trimmed, then CR
    static QByteArray dialString(const QString& type, const QString& prefix,
                                 const QString& number); // command, prefix, number, CR LF
    static QByteArray hangUpString();                    // "ATH0", CR

    enum class Result {
        Dialled,    // the dial command went out
        NoNumber,   // nothing to dial; nothing was sent
        DialFailed, // the dial command could not be written: see `error`
    };
    struct Outcome {
        Result result = Result::NoNumber;
        int error = 0;       // the port's negative result when the dial failed
        bool logged = false; // a line went to the call log
        QString logError;    // why the call log could not be written (the call went out)
    };

    Dialer(platform::SerialPorts& ports, std::shared_ptr<platform::SteadyWait> wait);

    void setWait(std::shared_ptr<platform::SteadyWait> wait) { wait_ = std::move(wait); }

    // Dials `number` with the settings given and appends it to `log` when the settings ask for
    // it. A call still up is hung up first, so its port is never lost. `portUnavailable` is
    // called when the port's device cannot be opened, before anything is sent.
    [[nodiscard]] Outcome dial(const QString& number, const DialSettings& settings,
                               const CallLog& log,
                               const std::function<void()>& portUnavailable = {});

    // Sends the hang-up command and closes the port, when one is open.
    void hangUp();

    bool portOpen() const { return open_; }
    // What the last open returned: the port's identifier, or its negative result.
    int commPortId() const { return commPortId_; }

private:
    platform::SerialPorts& ports_;
    std::shared_ptr<platform::SteadyWait> wait_;
    int commPortId_ = 0;
    bool open_ = false;
};
