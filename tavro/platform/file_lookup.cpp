#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

char16_t asciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

bool equalsIgnoringAsciiCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

QString resolvePath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return path;
    if (QFileInfo::exists(path))
        return path;

    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    const QString* best = nullptr;
    for (const QString& entry : entries) {
        if (!equalsIgnoringAsciiCase(entry, name))
            continue;
        if (entry == name)
            return path; // a dangling link of the exact name
        if (!best || entry < *best)
            best = &entry;
    }
    return best ? path.left(slash + 1) + *best : path;
}

} // namespace platform
