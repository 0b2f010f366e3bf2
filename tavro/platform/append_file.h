#pragma once

// Appending to a plain text file that the user also reads and edits (the call log): the file is
// created when missing and never rewritten, so what the user wrote into it stays. Either the
// whole text reaches the disk or none of it does: a write that fails takes back what it wrote,
// so no half line runs into the next one.

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Appends `bytes` to the file at `path` and flushes it to the disk. The error names the path.
[[nodiscard]] Status appendToFile(const QString& path, const QByteArray& bytes);

} // namespace platform
