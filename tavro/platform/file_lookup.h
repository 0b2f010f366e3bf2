#pragma once

// Finding a file whose name differs only in letter case, as on the case-blind file system the
// data folders come from.

#include <QString>

namespace platform {

// The path of the existing file or folder whose last component matches that of `path` without
// regard to ASCII letter case: the exact spelling when it exists, else the first match in sorted
// order. Without a match, `path` unchanged (so a new file gets the caller's spelling). Only the
// last component is looked up; the folder part is used as given.
QString resolvePath(const QString& path);

} // namespace platform
