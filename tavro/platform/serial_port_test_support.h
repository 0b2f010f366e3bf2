#pragma once

// A pseudo-terminal that plays the modem in tests: the program opens its terminal side by
// path, as it would a serial port, and the test reads what arrived on the other side.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testing_support {

class PseudoModem {
public:
    PseudoModem() {
        char name[128] = {};
        if (::openpty(&master_, &terminal_, name, nullptr, nullptr) == 0) {
            path_ = QString::fromLocal8Bit(name);
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PseudoModem() {
        if (master_ >= 0)
            ::close(master_);
        if (terminal_ >= 0)
            ::close(terminal_);
    }
    PseudoModem(const PseudoModem&) = delete;
    PseudoModem& operator=(const PseudoModem&) = delete;

    bool ok() const { return !path_.isEmpty(); }
    // The device path the program opens.
    QString path() const { return path_; }

    // The terminal side's current settings.
    termios settings() const {
        termios t{};
        ::tcgetattr(terminal_, &t);
        return t;
    }

    // Everything that has arrived since the last call; waits a little for bytes in flight.
    QByteArray received() {
        QByteArray bytes;
        pollfd wanted{master_, POLLIN, 0};
        while (::poll(&wanted, 1, 50) > 0) {
            char buffer[512];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

private:
    int master_ = -1;
    int terminal_ = -1; // kept open so the terminal side never hangs up under the program
    QString path_;
};

} // namespace testing_support
