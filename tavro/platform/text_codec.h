#pragma once

// Text of the data files: read as UTF-8 when the bytes are valid UTF-8 (a leading byte-order
// mark is dropped), otherwise as Windows-1252, the code page the old program wrote them in.
// Text is always written as UTF-8 without a byte-order mark.

#include <QByteArray>
#include <QString>

namespace platform {

QString decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text);

// The same text as UTF-8 bytes without a byte-order mark; the bytes themselves (shared, not
// copied) when they are already that.
QByteArray toUtf8Text(const QByteArray& bytes);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(const char* bytes, qsizetype size);

} // namespace platform
