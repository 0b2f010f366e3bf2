#pragma once

// Replacing a file so that it is never seen half written: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is renamed over the target;
// the folder is flushed last. The folder must exist. An existing file keeps its permissions.

#include <QByteArray>
#include <QString>

namespace platform {

// False when any step fails; then the temporary file is gone, the old file is as it was (unless
// only the final flush of the folder failed) and `error` says what went wrong, naming the path.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
