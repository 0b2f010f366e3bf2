#pragma once

// Finding a file whose name differs only in letter case, as on the case-blind file system the
// data folders come from.

#include <QHash>
#include <QString>
#include <QStringView>

namespace platform {

// The path of the existing file or folder whose last component matches that of `path` without
// regard to ASCII letter case: the exact spelling when it exists, else the first match in sorted
// order. Without a match, `path` unchanged (so a new file gets the caller's spelling). Only the
// last component is looked up; the folder part is used as given.
QString resolvePath(const QString& path);

// One listing of a folder, for looking up many names in it without listing it again.
class FolderNames {
public:
    // The names in `folder` (a path without the final '/'); none when it cannot be listed.
    static FolderNames list(const QString& folder);

    // The entry that matches `name` as resolvePath() chooses it; empty when none does.
    QString match(QStringView name) const;

private:
    QHash<QString, QString> byFolded_; // ASCII-folded name -> first spelling in sorted order
    QHash<QString, bool> exact_;
};

} // namespace platform
