/*
 * Places one call at a time over a serial port. dial() turns the settings into bytes, drives the
 * port and reports through Outcome how far it got; a call that was dialled may still carry a log
 * error. commPortId_ and open_ carry the port from dial() to hangUp(). The static functions build
 * bytes without touching a port.
 */
#include "books/dialer/dialer.h"

#include "platform/clock.h"
#include "platform/profile_store.h"
#include "platform/serial_port.h"
#include "platform/steady_wait.h"
#include "platform/vb_strings.h"

// The fallbacks match the member initialisers, so missing keys give the same settings as a default
// DialSettings; change both together.
DialSettings DialSettings::read(platform::ProfileStore& store, const QString& settingsFile) {
    const QString section = QStringLiteral("COM");
    DialSettings s;
    s.init = store.readString(settingsFile, section, QStringLiteral("Init"), QString());
    s.port = store.readString(settingsFile, section, QStringLiteral("COM"), QStringLiteral("COM1"));
    s.type =
        store.readString(settingsFile, section, QStringLiteral("Type"), QStringLiteral("Tone"));
    s.prefix = store.readString(settingsFile, section, QStringLiteral("Prefix"), QString());
    s.log = store.readString(settingsFile, section, QStringLiteral("Log"), QStringLiteral("0"));
    return s;
}

bool DialSettings::logCalls() const {
    // Compared as a number, not as text: " 1" and "1.0" switch logging on, while "11", "yes" and
    // an empty value do not.
    return platform::Val(log) == 1;
}

QByteArray Dialer::dialCommand(const QString& type) {
    // The setup dialog writes "Tone" or "Pulse"; a value typed by hand in another letter case
    // means the same.
    if (type.isEmpty() || type.compare(QStringLiteral("Tone"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("ATDT");
    if (type.compare(QStringLiteral("Pulse"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("ATDP");
    // Any other type gives no command, so dialString yields the prefix and number alone: "Touch",
    // "9", "123" becomes "9123" and CR LF.
    return QByteArray();
}

QByteArray Dialer::initString(const QString& init) {
    return platform::Trim(init).toLatin1() + '\r';
}

QByteArray Dialer::dialString(const QString& type, const QString& prefix, const QString& number) {
    return dialCommand(type) + prefix.toLatin1() + number.toLatin1() + "\r\n";
}

QByteArray Dialer::hangUpString() {
    return QByteArrayLiteral("ATH0\r");
}

Dialer::Dialer(platform::SerialPorts& ports, std::shared_ptr<platform::SteadyWait> wait)
    : ports_(ports), wait_(std::move(wait)) {}

Dialer::Outcome Dialer::dial(const QString& number, const DialSettings& settings,
                             const CallLog& log, const std::function<void()>& portUnavailable) {
    Outcome outcome;
    // This return comes before hangUp(), so an empty number leaves a call in progress as it is.
    if (number.isEmpty())
        return outcome;

    // One port at a time: the call still up ends before the next one starts.
    hangUp();
    commPortId_ = ports_.OpenComm(platform::Trim(settings.port), 2048, 128);
    open_ = commPortId_ > 0;
    const QByteArray dialBytes = dialString(settings.type, settings.prefix, number);
    // A failed open does not return early: the negative identifier goes on into WriteComm, and the
    // negative result of the dial write becomes the error of the outcome.
    if (commPortId_ == platform::SerialPorts::Hardware && portUnavailable)
        portUnavailable();

    const QByteArray initBytes = initString(settings.init);
    ports_.WriteComm(commPortId_, initBytes, int(initBytes.size()));
    wait_->wait(settleTime);
    const int result = ports_.WriteComm(commPortId_, dialBytes, int(dialBytes.size()));
    if (result < 0) {
        // The port stays open (when it opened) until the user hangs up.
        outcome.result = Result::DialFailed;
        outcome.error = result;
        return outcome;
    }
    outcome.result = Result::Dialled;
    if (settings.logCalls()) {
        const platform::Status logged = log.append(platform::clock().now(), number);
        outcome.logged = logged.ok();
        outcome.logError = logged.error();
    }
    return outcome;
}

void Dialer::hangUp() {
    if (!open_)
        return;
    const QByteArray bytes = hangUpString();
    ports_.WriteComm(commPortId_, bytes, int(bytes.size()));
    ports_.CloseComm(commPortId_);
    // commPortId_ keeps its value for callers that still ask for it; open_ is what makes a second
    // hangUp() do nothing.
    open_ = false;
}
