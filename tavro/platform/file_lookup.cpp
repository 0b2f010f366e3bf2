/*
 * Finds folder entries whose names differ from the asked one only in ASCII letter case. A listing
 * is a snapshot that maps folded names to real spellings, and match() prefers the exact one.
 * resolvePath() lists the folder only when the path as given does not exist.
 */
#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

// Only A to Z change, so the result is the same in every locale.
QString asciiFolded(QStringView name) {
    QString folded = name.toString();
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

} // namespace

FolderNames FolderNames::list(const QString& folder) {
    FolderNames names;
    // An empty folder means the root: "/Name" cut at its slash leaves nothing before it.
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    names.byFolded_.reserve(entries.size());
    names.exact_.reserve(entries.size());
    for (const QString& entry : entries) {
        names.exact_.insert(entry, true);
        // Keeps the smallest spelling whatever the listing order: of "Data" and "DATA", "DATA"
        // wins.
        auto found = names.byFolded_.find(asciiFolded(entry));
        if (found == names.byFolded_.end())
            names.byFolded_.insert(asciiFolded(entry), entry);
        else if (entry < *found)
            *found = entry;
    }
    return names;
}

QString FolderNames::match(QStringView name) const {
    const QString asked = name.toString();
    if (exact_.contains(asked))
        return asked; // the exact spelling, even a dangling link
    return byFolded_.value(asciiFolded(name));
}

QString resolvePath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return path;
    if (QFileInfo::exists(path))
        return path;
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    const QString found = FolderNames::list(folder).match(name);
    return found.isEmpty() ? path : path.left(slash + 1) + found;
}

} // namespace platform
