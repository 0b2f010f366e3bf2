/*
 * Converts between bytes and text for content that may be UTF-8 or Windows-1252. The choice is
 * made by validity: after a leading byte order mark is dropped, bytes that form valid UTF-8 are
 * read as such, and everything else is read as Windows-1252, which has a character for each byte.
 * decodeUtf8 does no checking of its own and depends on isValidUtf8 having accepted the bytes
 * first. Pure ASCII and Latin-1 runs take a shortcut through Qt's conversion.
 */
#include "platform/text_codec.h"

#include <cstring>

namespace platform {

namespace {

// Windows-1252 at 0x80 to 0x9F. The five bytes the code page leaves undefined map to the
// control character of the same number, as the system's own conversion does, so nothing is lost.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

char16_t windows1252Char(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char16_t(b);
}

namespace {

// True when no byte lies in [0x80, limit): such bytes read the same as Latin-1.
bool isAsciiOrLatin1Only(const char* bytes, qsizetype size, int limit) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) { // eight plain ASCII bytes at a time
        quint64 word;
        std::memcpy(&word, p + i, 8);
        // The mask picks the top bit of each byte, so one test covers eight. On a hit, i still
        // points at the start of the block, and the loop below goes through it byte by byte.
        if (word & 0x8080808080808080ull)
            break;
    }
    for (; i < size; ++i) {
        // With limit 0xA0, a byte 0xE9 passes and 0x80 fails; with limit 0x100, any byte above
        // ASCII fails.
        if (p[i] >= 0x80 && p[i] < limit)
            return false;
    }
    return true;
}

} // namespace

QString decodeWindows1252(const char* bytes, qsizetype size) {
    if (isAsciiOrLatin1Only(bytes, size, 0xA0))
        return QString::fromLatin1(bytes, size); // the same characters from 0xA0 on
    // Each byte becomes exactly one UTF-16 unit, so the size is known and the loop fills every
    // place.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char16_t(b);
    }
    return text;
}

namespace {

bool hasBom(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF");
}

} // namespace

// Strict check: overlong forms, surrogates, values past U+10FFFF and cut-off sequences are
// refused. Empty input is valid.
bool isValidUtf8(const char* bytes, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + size;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned int low = 0x80, high = 0xBF; // allowed range of the second byte
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they
        // end in the refusal below.
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                low = 0xA0; // overlong
            else if (b == 0xED)
                high = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                low = 0x90; // overlong
            else if (b == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        // The lead byte counts too: a three-byte sequence has more = 2, so with only 2 bytes left
        // it is cut off. This must come before p[1] is read.
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        // The second byte had its own range above; the rest only need the form 10xxxxxx.
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

QByteArray toUtf8Text(const QByteArray& bytes) {
    const qsizetype skip = hasBom(bytes) ? 3 : 0;
    const char* body = bytes.constData() + skip;
    const qsizetype size = bytes.size() - skip;
    // Valid text goes back without conversion. A lone 0xE9 is not valid UTF-8, so it is read as
    // Windows-1252 and comes out as 0xC3 0xA9.
    if (isValidUtf8(body, size))
        return skip ? bytes.sliced(skip) : bytes;
    return decodeWindows1252(body, size).toUtf8();
}

QString decodeText(const QByteArray& bytes) {
    const qsizetype skip = hasBom(bytes) ? 3 : 0;
    const char* body = bytes.constData() + skip;
    const qsizetype size = bytes.size() - skip;
    if (isValidUtf8(body, size))
        return QString::fromUtf8(body, size);
    return decodeWindows1252(body, size);
}

QByteArray encodeText(const QString& text) {
    return text.toUtf8();
}

// The bytes must already be valid UTF-8: the loop trusts each lead byte for the length and reads
// the following bytes without looking at the end.
QString decodeUtf8(const char* bytes, qsizetype size) {
    // A limit of 0x100 lets only pure ASCII take the shortcut, since any higher byte is part of a
    // longer sequence.
    if (isAsciiOrLatin1Only(bytes, size, 0xFF + 1))
        return QString::fromLatin1(bytes, size);
    // The byte count is room enough: sequences of one to three bytes give one unit and those of
    // four give two. The excess is cut off at the end.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + size;
    while (p < end) {
        const unsigned char b = *p;
        char32_t c;
        if (b < 0x80) {
            *out++ = b;
            ++p;
            continue;
        }
        if (b < 0xE0) {
            c = (char32_t(b & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else if (b < 0xF0) {
            // For the euro sign, E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
            c = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            p += 3;
        } else {
            c = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            p += 4;
        }
        // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper
        // part 0x3D gives D83D and lower part 0x200 gives DE00.
        if (c >= 0x10000) {
            *out++ = char16_t(0xD800 + ((c - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *out++ = char16_t(c);
        }
    }
    text.truncate(out - begin);
    return text;
}

// Appends to what `out` already holds. If a character has no place in the code page, the result is
// false and `out` has its former content again.
bool encodeWindows1252(QStringView text, QByteArray* out) {
    const qsizetype start = out->size();
    out->reserve(start + text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out->append(char(c));
            continue;
        }
        int byte = -1;
        // The position in the table is the byte's offset from 0x80, so the euro sign at index 0
        // becomes 0x80. Surrogates are not in the table, so text with characters beyond U+FFFF
        // fails.
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == c) {
                byte = 0x80 + i;
                break;
            }
        }
        if (byte < 0) {
            out->truncate(start);
            return false;
        }
        out->append(char(byte));
    }
    return true;
}

bool isWellFormedUtf16(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate must be followed at once by a low one; the size test keeps a high
            // surrogate at the very end from reading past the text.
            if (i + 1 >= text.size() || text[i + 1].unicode() < 0xDC00 ||
                text[i + 1].unicode() > 0xDFFF)
                return false;
            // Steps over the low half, which would otherwise be taken for a stray one on the next
            // round.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace platform
