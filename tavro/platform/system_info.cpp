/*
 * Gathers facts about the account, memory, processor and system for display. The parsers work on
 * text alone, and LiveSystemInfo::read feeds them the real files and fills gaps with fallbacks. A
 * file that cannot be opened reads as empty text, which the parsers turn into empty results, so a
 * missing source leads to a fallback or an empty field rather than an error.
 */
#include "platform/system_info.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

namespace {

QString readSmallFile(const char* path) {
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.read(1 << 20)); // /proc files report no size; read what there is
}

// "Name:   value" lines.
QString field(const QString& line, QString* name) {
    // Splits at the first colon, so a value may hold more of them. Without a colon the name is
    // left untouched, and callers rely on having passed it in empty.
    const int colon = line.indexOf(u':');
    if (colon < 0)
        return QString();
    *name = line.left(colon).trimmed();
    return line.mid(colon + 1).trimmed();
}

QString unquote(QString value) {
    // Only a matching pair is removed, and the size test keeps a lone quote from counting as both
    // ends: 'rolling' in quotes becomes rolling, while a single " stays.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return value;
}

} // namespace

MemoryFigures parseMeminfo(const QString& text) {
    MemoryFigures m;
    // Kept aside because the lines may come in any order; it is used only if MemAvailable never
    // turns up.
    std::optional<qint64> memFree;
    for (const QString& line : text.split(u'\n')) {
        QString name;
        const QString value = field(line, &name);
        if (name.isEmpty())
            continue;
        // "16318324 kB"
        const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        bool ok = false;
        qint64 n = parts[0].toLongLong(&ok);
        // A value that is not a number, or is negative, leaves its figure unset, which differs
        // from a real 0 such as a machine without swap.
        if (!ok || n < 0)
            continue;
        // 16318324 kB becomes 16709963776 bytes; a number without the unit is taken as it is.
        if (parts.size() > 1 && parts[1].compare(QStringLiteral("kB"), Qt::CaseInsensitive) == 0)
            n *= 1024;
        if (name == QStringLiteral("MemTotal"))
            m.total = n;
        else if (name == QStringLiteral("MemAvailable"))
            m.available = n;
        else if (name == QStringLiteral("MemFree"))
            memFree = n;
        else if (name == QStringLiteral("SwapTotal"))
            m.swapTotal = n;
        else if (name == QStringLiteral("SwapFree"))
            m.swapFree = n;
    }
    if (!m.available)
        m.available = memFree;
    return m;
}

QString parseCpuModel(const QString& text) {
    // In order of preference. The comparison is case-sensitive, so the "processor : 0" lines that
    // number the cores do not match "Processor".
    const QStringList keys = {QStringLiteral("model name"), QStringLiteral("Processor"),
                              QStringLiteral("cpu model"), QStringLiteral("Hardware")};
    const QStringList lines = text.split(u'\n');
    // Keys are the outer loop, so a "model name" far down the text still wins over a "Hardware"
    // line at the top.
    for (const QString& key : keys) {
        for (const QString& line : lines) {
            QString name;
            const QString value = field(line, &name);
            if (name == key && !value.isEmpty())
                return value.simplified();
        }
    }
    return QString();
}

QString parseOsRelease(const QString& text) {
    QString pretty, name, version;
    for (const QString& line : text.split(u'\n')) {
        // Skips lines without "=" and those that start with it, as they have no key.
        const int eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unquote(line.mid(eq + 1).trimmed());
        if (key == QStringLiteral("PRETTY_NAME"))
            pretty = value;
        else if (key == QStringLiteral("NAME"))
            name = value;
        else if (key == QStringLiteral("VERSION"))
            version = value;
    }
    if (!pretty.isEmpty())
        return pretty;
    // The trim removes the joining space when one part is missing: NAME alone gives just the name,
    // and neither gives an empty string.
    return (name + u' ' + version).trimmed();
}

QString fullNameFromGecos(const QString& gecos, const QString& login) {
    QString name = gecos.section(u',', 0, 0).trimmed();
    // With login "bob", "& Jones" becomes "Bob Jones".
    if (name.contains(u'&')) {
        QString capitalised = login;
        if (!capitalised.isEmpty())
            capitalised[0] = capitalised[0].toUpper();
        name.replace(u'&', capitalised);
    }
    return name;
}

SystemInfo LiveSystemInfo::read() const {
    SystemInfo info;
    // The entry lives in storage that getpwuid may reuse, so its strings are copied into QStrings
    // here.
    if (const passwd* pw = getpwuid(getuid())) {
        const QString login = QString::fromLocal8Bit(pw->pw_name);
        info.fullName = fullNameFromGecos(QString::fromLocal8Bit(pw->pw_gecos), login);
        if (info.fullName.isEmpty())
            info.fullName = login;
    }
    // Reached with an empty name when the account has no entry in the password database.
    if (info.fullName.isEmpty())
        info.fullName = qEnvironmentVariable("USER");
    info.memory = parseMeminfo(readSmallFile("/proc/meminfo"));
    info.processor = parseCpuModel(readSmallFile("/proc/cpuinfo"));
    utsname uts{};
    if (uname(&uts) == 0) {
        info.kernelName = QString::fromLocal8Bit(uts.sysname);
        info.kernelRelease = QString::fromLocal8Bit(uts.release);
        // The machine type, such as "x86_64", stands in when cpuinfo named no model.
        if (info.processor.isEmpty())
            info.processor = QString::fromLocal8Bit(uts.machine);
    }
    info.systemName = parseOsRelease(readSmallFile("/etc/os-release"));
    // The second path is tried only when the first gave no name, and the kernel's name is the last
    // resort.
    if (info.systemName.isEmpty())
        info.systemName = parseOsRelease(readSmallFile("/usr/lib/os-release"));
    if (info.systemName.isEmpty())
        info.systemName = info.kernelName;
    return info;
}

} // namespace platform
