#pragma once

// Text of the data files: read as UTF-8 when the bytes are valid UTF-8 (a leading byte-order
// mark is dropped), otherwise as Windows-1252, the code page the old program wrote them in.
// Text is always written as UTF-8 without a byte-order mark.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

QString decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text);

// The same text as UTF-8 bytes without a byte-order mark; the bytes themselves (shared, not
// copied) when they are already that.
QByteArray toUtf8Text(const QByteArray& bytes);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(const char* bytes, qsizetype size);

// Well-formed UTF-8 as text, every character kept (a U+FEFF at the start too, unlike
// QString::fromUtf8()).
QString decodeUtf8(const char* bytes, qsizetype size);
// The character of one Windows-1252 byte.
char16_t windows1252Char(unsigned char byte);
// Windows-1252 as text; the five bytes the code page leaves undefined become the control
// character of the same number.
QString decodeWindows1252(const char* bytes, qsizetype size);
// The text in Windows-1252, appended to `out`; false (and `out` as it was) when a character
// has no byte in that code page.
bool encodeWindows1252(QStringView text, QByteArray* out);

// True when `text` holds no lone surrogate, so that it has a UTF-8 form that reads back as it.
bool isWellFormedUtf16(QStringView text);

} // namespace platform
