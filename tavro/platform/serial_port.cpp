/*
 * Keeps a table of open ports, each tying an identifier to a terminal descriptor and the settings
 * it had before. OpenComm turns a name into a port number, asks the lookup for a device, vets it,
 * adjusts its output settings and adds the entry. WriteComm and CloseComm find the entry by
 * identifier, and CloseComm puts the settings back and removes it. Negative identifiers pass
 * straight through both, so a failed open's result can be handed on without a check.
 */
#include "platform/serial_port.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// 1 to 8 for "COM1" to "COM8", 0 for anything else.
int portNumber(const QString& name) {
    // The length test comes first, so "COM10" is refused and at(3) below always has a character to
    // read; "com3" gives 3.
    if (name.size() != 4 || !name.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive))
        return 0;
    const QChar digit = name.at(3);
    return digit >= u'1' && digit <= u'8' ? digit.unicode() - u'0' : 0;
}

} // namespace

struct SerialPorts::Impl {
    struct Port {
        int id;
        int port;
        int fd;
        termios saved;
        // Set only when the changed settings were applied, so closing writes back nothing that was
        // never read.
        bool restore;
    };
    DeviceLookup lookup;
    std::chrono::milliseconds writeTimeout;
    std::vector<Port> open;
    int nextId = 1;

    // The pointer leads into the vector, so it is good only until the next open or close.
    Port* find(int id) {
        for (Port& p : open)
            if (p.id == id)
                return &p;
        return nullptr;
    }
};

QString SerialPorts::defaultDevice(int port) {
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

SerialPorts::SerialPorts(DeviceLookup lookup, std::chrono::milliseconds writeTimeout)
    : d(std::make_unique<Impl>()) {
    d->lookup = lookup ? std::move(lookup) : DeviceLookup(&defaultDevice);
    d->writeTimeout = writeTimeout;
}

SerialPorts::~SerialPorts() {
    // CloseComm erases the entry it is given, which is what ends this loop.
    while (!d->open.empty())
        CloseComm(d->open.front().id);
}

int SerialPorts::OpenComm(const QString& name, int inQueue, int outQueue) {
    Q_UNUSED(inQueue);
    Q_UNUSED(outQueue);
    const int port = portNumber(name);
    if (port == 0)
        return BadName;
    for (const Impl::Port& p : d->open)
        if (p.port == port)
            return AlreadyOpen;

    const QByteArray device = QFile::encodeName(d->lookup(port));
    struct stat info {};
    // The type is checked before the open, so a plain file is never opened for writing.
    if (device.isEmpty() || ::stat(device.constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return Hardware;
    // Non-blocking, so that neither the open (waiting for a carrier) nor a write (a modem
    // holding up flow control) can hang the program.
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Hardware;
    if (!::isatty(fd)) {
        ::close(fd);
        return Hardware;
    }
    // The counter only moves forward, so the identifier of a closed port does not name a port
    // opened after it.
    Impl::Port opened{d->nextId++, port, fd, {}, false};
    if (::tcgetattr(fd, &opened.saved) == 0) {
        termios t = opened.saved;
        t.c_oflag &= ~tcflag_t(OPOST);
        t.c_cflag |= CLOCAL;
        opened.restore = ::tcsetattr(fd, TCSANOW, &t) == 0;
    }
    d->open.push_back(opened);
    return opened.id;
}

int SerialPorts::WriteComm(int id, const QByteArray& bytes, int length) {
    if (id < 0)
        return id;
    Impl::Port* p = d->find(id);
    if (!p)
        return NotOpen;
    // A negative length writes nothing and returns 0; one beyond the array stops at its end.
    const qsizetype total = std::clamp<qsizetype>(length, 0, bytes.size());
    // One deadline covers the whole call, so a device that takes bytes in small pieces does not
    // extend it.
    const auto deadline = std::chrono::steady_clock::now() + d->writeTimeout;
    qsizetype done = 0;
    while (done < total) {
        const ssize_t n = ::write(p->fd, bytes.constData() + done, size_t(total - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return WriteFailed;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return WriteFailed;
        // The device is full, so sleep until it has room, at most for the time left, then try the
        // write again.
        pollfd wanted{p->fd, POLLOUT, 0};
        if (::poll(&wanted, 1, int(left.count())) < 0 && errno != EINTR)
            return WriteFailed;
    }
    return int(done);
}

int SerialPorts::CloseComm(int id) {
    if (id < 0)
        return id;
    for (auto it = d->open.begin(); it != d->open.end(); ++it) {
        if (it->id != id)
            continue;
        // The settings go back while the descriptor is still open, as the call needs it.
        if (it->restore)
            ::tcsetattr(it->fd, TCSANOW, &it->saved);
        ::close(it->fd);
        d->open.erase(it);
        return 0;
    }
    return NotOpen;
}

bool SerialPorts::isOpen(int id) const {
    return d->find(id) != nullptr;
}

} // namespace platform
