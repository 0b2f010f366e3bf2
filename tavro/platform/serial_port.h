#pragma once

// The serial ports COM1 to COM8 with the old communications calls: open a port by its name,
// write bytes to it, close it. Nothing is read from a port.
//
// Each port is a terminal device whose path a lookup gives (by default COM1 is /dev/ttyS0 ...
// COM8 is /dev/ttyS7). Only a terminal device is opened: a path that names a plain file or
// anything else is refused, so a mistyped setting cannot write modem commands into a file.
// The line settings (speed, parity, flow control) stay as the system set them; two things are
// changed while the port is open and put back when it closes: the modem status lines are
// ignored (a modem has no carrier before it dials), and output goes out byte for byte (the
// terminal's LF -> CR LF translation is off).
//
// Not thread-safe: the program uses it from the GUI thread only.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

class SerialPorts {
public:
    // The negative results.
    static constexpr int BadName = -1;     // not one of COM1 to COM8
    static constexpr int AlreadyOpen = -2; // the port is open already
    static constexpr int NotOpen = -3;     // the identifier names no open port
    static constexpr int WriteFailed = -4; // the device failed, or took too long to take the bytes
    static constexpr int Hardware =
        -10; // the device is missing, not a terminal, or not ours to open

    // The device path of a port (1 = COM1 ... 8 = COM8).
    using DeviceLookup = std::function<QString(int port)>;
    static QString defaultDevice(int port);

    explicit SerialPorts(DeviceLookup lookup = &defaultDevice,
                         std::chrono::milliseconds writeTimeout = std::chrono::seconds(5));
    ~SerialPorts(); // closes every port still open
    SerialPorts(const SerialPorts&) = delete;
    SerialPorts& operator=(const SerialPorts&) = delete;

    // Opens a port by name ("COM1" to "COM8", in any letter case). Returns its identifier (1 or
    // more) or a negative result. The queue sizes are accepted as the callers give them; the
    // system's own buffers serve instead.
    int OpenComm(const QString& name, int inQueue, int outQueue);

    // Writes the first `length` bytes. Returns the number written (all of them), or a negative
    // result. An identifier that a failed open returned (a negative one) gives that same result
    // back, so the caller reports the reason the port could not be opened.
    int WriteComm(int id, const QByteArray& bytes, int length);

    // Closes a port. Returns 0, or a negative result as WriteComm does.
    int CloseComm(int id);

    bool isOpen(int id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
