#pragma once

// Replacing a file so that it is never seen half written: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is renamed over the target;
// the folder is flushed last. The folder must exist. An existing file keeps its permissions.
//
// The temporary file is named ".<name>.<hex digits>.tmp" and is locked (flock) while it is
// written. Temporary files of that pattern for the same target that no writer holds (left by a
// writer that was killed) are removed before each write. A file-size limit makes the write
// fail with "File too large"; it never stops the program (SIGXFSZ is ignored).

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// False when any step fails; then the temporary file is gone, the old file is as it was (unless
// only the final flush of the folder failed) and `error` says what went wrong, naming the path.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same, with the bytes handed over piece by piece: `produce` calls its argument with each
// piece in turn (no copy of the whole file is made) and stops when it returns false (the write
// failed); `produce` returns false then.
using WritePiece = std::function<bool(const char* data, qsizetype size)>;
bool writeFileAtomically(const QString& path, const std::function<bool(const WritePiece&)>& produce,
                         QString* error = nullptr);

// Removes the temporary files of interrupted writes of `path` (see above); returns how many.
int removeStaleTemporaries(const QString& path);

} // namespace platform
