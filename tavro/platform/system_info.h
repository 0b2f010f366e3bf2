#pragma once

// What the About box shows of the computer: the account's full name, memory, the system's
// name and kernel version, and the processor. Read from /proc, /etc/os-release, uname() and the
// password database; the parsers take the files' text so tests can feed them fixtures.

#include <QString>

#include <optional>

namespace platform {

struct MemoryFigures {
    std::optional<qint64> total;     // bytes
    std::optional<qint64> available; // bytes a program can still get without swapping
    std::optional<qint64> swapTotal;
    std::optional<qint64> swapFree;
};

struct SystemInfo {
    QString fullName; // the account's full name; the login name when it has none
    MemoryFigures memory;
    QString systemName;    // "Debian GNU/Linux 12 (bookworm)"; the kernel's name when unknown
    QString kernelName;    // "Linux"
    QString kernelRelease; // "6.1.0-18-amd64"
    QString processor;     // "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"; empty when unknown
};

// /proc/meminfo: MemTotal, MemAvailable (MemFree where the kernel has no MemAvailable),
// SwapTotal, SwapFree; missing lines stay empty.
MemoryFigures parseMeminfo(const QString& text);
// /proc/cpuinfo: the first "model name" (or "Processor", "cpu model", "Hardware" on other
// machines); empty when there is none.
QString parseCpuModel(const QString& text);
// /etc/os-release: PRETTY_NAME, else NAME and VERSION; empty when there is neither.
QString parseOsRelease(const QString& text);
// The full name of a password-database comment field: its part before the first comma, with
// "&" standing for the login name capitalised.
QString fullNameFromGecos(const QString& gecos, const QString& login);

class SystemInfoSource {
public:
    virtual ~SystemInfoSource() = default;
    virtual SystemInfo read() const = 0;
};

// This computer, as it is at the moment of the call.
class LiveSystemInfo : public SystemInfoSource {
public:
    SystemInfo read() const override;
};

} // namespace platform
