// Writes a whole file so that it is either the old one or the complete new one, never a
// part: a temporary file beside it, flushed to the disk, then renamed over it.
#pragma once

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error);
