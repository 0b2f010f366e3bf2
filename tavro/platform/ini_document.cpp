// The content of one profile file: a flat table of its lines over the file's own bytes. A line
// that no edit touches is written back byte for byte; an edited or added line lives in a
// second buffer. Names are compared and hashed character by character in each line's own
// encoding, so no lookup allocates.

#include "platform/ini_document_data.h"

#include "platform/text_codec.h"

#include <QHash>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace ini {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Names compare by Unicode's simple case folding, the same on every machine (no locale). A
// letter beyond ASCII that would fold into ASCII (the Kelvin sign, the long s) is left as it
// is, so that a name of ASCII letters matches only ASCII letters, byte by byte.
char32_t folded(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const char32_t f = QChar::toCaseFolded(c);
    return f < 0x80 ? c : f;
}

// The characters of a line's bytes, one code point at a time.
struct ByteCursor {
    const unsigned char* p;
    const unsigned char* end;
    bool cp1252;

    explicit ByteCursor(Bytes b)
        : p(reinterpret_cast<const unsigned char*>(b.data)), end(p + b.size), cp1252(b.cp1252) {}
    bool done() const { return p == end; }
    char32_t next() {
        const unsigned char b = *p++;
        if (b < 0x80)
            return b;
        if (cp1252)
            return windows1252Char(b);
        // Lines marked UTF-8 are valid UTF-8; a cut sequence is read byte by byte all the same.
        const ptrdiff_t left = end - p;
        if ((b < 0xE0 && left < 1) || (b >= 0xE0 && b < 0xF0 && left < 2) ||
            (b >= 0xF0 && left < 3))
            return b;
        if (b < 0xE0) {
            const char32_t c = (char32_t(b & 0x1F) << 6) | (p[0] & 0x3F);
            p += 1;
            return c;
        }
        if (b < 0xF0) {
            const char32_t c =
                (char32_t(b & 0x0F) << 12) | (char32_t(p[0] & 0x3F) << 6) | (p[1] & 0x3F);
            p += 2;
            return c;
        }
        const char32_t c = (char32_t(b & 0x07) << 18) | (char32_t(p[0] & 0x3F) << 12) |
                           (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        p += 3;
        return c;
    }
};

// The characters of a caller's text, one code point at a time.
struct ViewCursor {
    const QChar* p;
    const QChar* end;

    explicit ViewCursor(QStringView v) : p(v.data()), end(v.data() + v.size()) {}
    bool done() const { return p == end; }
    char32_t next() {
        const char16_t c = (p++)->unicode();
        if (c >= 0xD800 && c <= 0xDBFF && p != end && p->unicode() >= 0xDC00 &&
            p->unicode() <= 0xDFFF)
            return 0x10000 + ((char32_t(c) - 0xD800) << 10) + ((p++)->unicode() - 0xDC00);
        return c;
    }
};

template <typename A, typename B> bool equalFolded(A a, B b) {
    while (!a.done() && !b.done()) {
        if (folded(a.next()) != folded(b.next()))
            return false;
    }
    return a.done() && b.done();
}

template <typename C> quint32 hashFolded(C c) {
    quint32 h = 2166136261u;
    while (!c.done()) {
        h ^= quint32(folded(c.next()));
        h *= 16777619u;
    }
    return h;
}

// The same hashes, of ASCII names without going character by character through the cursors.
quint32 hashName(Bytes b) {
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < b.size; ++i) {
        const auto c = static_cast<unsigned char>(b.data[i]);
        if (c >= 0x80)
            return hashFolded(ByteCursor(b));
        h ^= quint32((c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c);
        h *= 16777619u;
    }
    return h;
}

quint32 hashName(QStringView v) {
    quint32 h = 2166136261u;
    for (const QChar qc : v) {
        const char16_t c = qc.unicode();
        if (c >= 0x80)
            return hashFolded(ViewCursor(v));
        h ^= quint32((c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c);
        h *= 16777619u;
    }
    return h;
}

// A name as asked against a name in the file. Most names are asked as the file spells them:
// compared unit by unit first (a Windows-1252 byte from 0xA0 on is the same character), and
// only where they differ character by character without regard to case.
bool sameName(QStringView asked, Bytes name) {
    if (asked.size() == name.size) {
        const auto* p = reinterpret_cast<const unsigned char*>(name.data);
        const char16_t* a = asked.utf16();
        qsizetype i = 0;
        while (i < name.size && a[i] == p[i] && (p[i] < 0x80 || (name.cp1252 && p[i] >= 0xA0)))
            ++i;
        if (i == name.size)
            return true;
    }
    return equalFolded(ViewCursor(asked), ByteCursor(name));
}

Bytes trimmed(Bytes b) {
    while (b.size > 0 && isBlank(b.data[0])) {
        ++b.data;
        --b.size;
    }
    while (b.size > 0 && isBlank(b.data[b.size - 1]))
        --b.size;
    return b;
}

Bytes unquoted(Bytes b) {
    if (b.size >= 2 && (b.data[0] == '"' || b.data[0] == '\'') && b.data[b.size - 1] == b.data[0])
        return Bytes{b.data + 1, b.size - 2, b.cp1252};
    return b;
}

bool hasHighByte(const char* p, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            return true;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return true;
    }
    return false;
}

// How many of the bytes are ASCII before the first that is not.
qsizetype asciiPrefix(const char* p, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80)
        ++i;
    return i;
}

// A byte that no text file holds: a control character other than tab, line ends, form feed
// and the end-of-file mark of old editors.
bool isBinaryByte(unsigned char b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) || b == 0x7F;
}

QString shown(QStringView text) {
    QString s = text.toString();
    for (QChar& c : s) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    return s;
}

// Many control characters that no text holds: a file of binary data without a NUL byte
// (a small one; a large one holds NULs).
bool tooManyControls(const char* p, qsizetype n) {
    constexpr qsizetype kLooked = 64 * 1024;
    if (n > kLooked)
        return false;
    qsizetype controls = 0;
    for (qsizetype i = 0; i < n; ++i)
        controls += isBinaryByte(static_cast<unsigned char>(p[i]));
    return controls >= 8 && controls * 16 > n;
}

// A table at most 70 % full.
quint32 capacityFor(size_t count) {
    quint32 cap = 8;
    while (cap * 7 < (count + 1) * 10)
        cap *= 2;
    return cap;
}

bool isAscii(QStringView v) {
    for (const QChar c : v) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char asciiFolded(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Sections with more lines than this find their keys through a hash; an entry's record has
// about fifteen, which a scan finds faster.
constexpr quint32 kHashedSection = 32;

} // namespace

Bytes Data::content(const Line& line) const {
    return content(line, endOf(line, start(line)));
}

Bytes Data::contentAt(quint32 i) const {
    return content(lines[i], endAt(i, start(lines[i])));
}

Bytes Data::content(const Line& line, const char* end) const {
    const char* base = start(line);
    // The line end is the '\n' and every '\r' before it, so that a line reads the same
    // whether or not a line end follows it.
    qsizetype n = end - base;
    if (n > 0 && base[n - 1] == '\n')
        --n;
    while (n > 0 && base[n - 1] == '\r')
        --n;
    return Bytes{base, n, bool(line.cp1252)};
}

bool Data::terminated(const Line& line) const {
    const char* base = start(line);
    const qsizetype n = endOf(line, base) - base;
    return n > 0 && base[n - 1] == eol;
}

Bytes Data::sectionName(quint32 s) const {
    Bytes b = trimmed(contentAt(headers[s]));
    ++b.data; // the '['
    --b.size;
    const void* close = std::memchr(b.data, ']', size_t(b.size));
    if (close)
        b.size = static_cast<const char*>(close) - b.data;
    return trimmed(b);
}

Bytes Data::keyName(const Line& line) const {
    return keyName(content(line));
}

Bytes Data::keyNameAt(quint32 i) const {
    return keyName(contentAt(i));
}

Bytes Data::keyName(Bytes c) {
    const auto* eq = static_cast<const char*>(std::memchr(c.data, '=', size_t(c.size)));
    return trimmed(Bytes{c.data, eq - c.data, c.cp1252});
}

Bytes Data::valueOf(const Line& line) const {
    const Bytes c = content(line);
    const auto* eq = static_cast<const char*>(std::memchr(c.data, '=', size_t(c.size)));
    return unquoted(trimmed(Bytes{eq + 1, c.data + c.size - eq - 1, c.cp1252}));
}

namespace {

// True when a byte of the eight in `word` is one of those that `mask` picks from each of them.
inline bool anyOf(quint64 word, quint64 mask) {
    return (word & mask) != 0;
}

// The bytes of a word from 0x80 to 0x9F, the range where Windows-1252 differs from Latin-1,
// as their top bits (the shifts move each byte's bits 6 and 5 into its own bit 7).
inline quint64 cp1252Controls(quint64 w) {
    return w & ~(w << 1) & ~(w << 2) & 0x8080808080808080ull;
}

// Whether bytes lie in the high half (`controls` false) or from 0x80 to 0x9F (true), eight
// at a time; the last word overlaps the one before it.
bool anyHigh(const char* p, qsizetype n, bool controls) {
    const auto test = [controls](quint64 w) {
        return controls ? cp1252Controls(w) != 0 : anyOf(w, 0x8080808080808080ull);
    };
    if (n >= 8) {
        quint64 word;
        for (qsizetype i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&word, p + i, 8);
            if (test(word))
                return true;
        }
        std::memcpy(&word, p + n - 8, 8);
        return test(word);
    }
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (controls ? (b & 0xE0) == 0x80 : b >= 0x80)
            return true;
    }
    return false;
}

} // namespace

namespace {

// Readers ask for value after value, each a few characters long, and mostly let it go soon: a
// string of its own for each would cost more than finding the value. Short texts are written
// one after the other into a shared block of characters instead (each followed by a NUL, as
// every QString's text is), and each is handed out as a string that holds a reference to the
// block and sees only its own part. Such a string is a QString like any other: the block's
// count of references is shared by all its parts, so a part is copied before it is changed
// (unless it alone holds the block), and the block is freed with the last part. A part kept
// alive keeps its block (about 1 KB) alive. Each thread writes into a block of its own.
//
// A new block is given the references of all the parts it can hold at once, so that handing
// out a part needs no atomic step; those not used are given back when the block is full.
class TextBlocks {
public:
    static constexpr qsizetype kChars = 500;   // a block's characters (1 KB with its header)
    static constexpr qsizetype kLongest = 60;  // longer texts get a string of their own
    static constexpr int kParts = int(kChars); // a part takes at least its NUL

    TextBlocks() = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    ~TextBlocks() { retire(); }

    // A string of `size` characters, not yet written: `*to` gets where its text goes, with
    // room for `size` characters and the NUL after them.
    QString take(qsizetype size, char16_t** to) {
        if (size > kLongest) {
            QString own(size, Qt::Uninitialized);
            *to = own.data_ptr().data();
            return own;
        }
        if (used_ + size + 1 > kChars || block_.isNull())
            renew();
        QString::DataPointer& whole = block_.data_ptr();
        char16_t* at = whole.data() + used_;
        used_ += size + 1;
        --unusedParts_;
        *to = at;
        return QString(QString::DataPointer(whole.d_ptr(), at, size));
    }

private:
    void retire() {
        if (unusedParts_ > 0)
            block_.data_ptr().d_ptr()->ref_.fetchAndSubOrdered(unusedParts_);
        unusedParts_ = 0;
        block_ = QString();
    }
    void renew() {
        retire();
        block_ = QString(kChars, Qt::Uninitialized);
        block_.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(kParts);
        unusedParts_ = kParts;
        used_ = 0;
    }

    QString block_; // holds the block being written into, with its parts' references
    qsizetype used_ = 0;
    int unusedParts_ = 0;
};

thread_local TextBlocks textBlocks;

// Latin-1 bytes as a string, widened eight at a time where there are eight (the last eight
// overlap the ones before them), without a call per value.
QString widenedLatin1(const char* data, qsizetype size) {
    char16_t* to = nullptr;
    QString out = textBlocks.take(size, &to);
    to[size] = 0;
    const auto* from = reinterpret_cast<const unsigned char*>(data);
#ifdef __SSE2__
    if (size >= 8) {
        const __m128i zero = _mm_setzero_si128();
        const auto widen8 = [&](qsizetype i) {
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
        };
        for (qsizetype i = 0; i + 8 <= size; i += 8)
            widen8(i);
        widen8(size - 8);
        return out;
    }
#endif
    for (qsizetype i = 0; i < size; ++i)
        to[i] = char16_t(from[i]);
    return out;
}

} // namespace

QString Data::text(const char* data, qsizetype size, bool cp1252) {
    // Most values are ASCII, or Windows-1252 without its letters from 0x80 to 0x9F: Latin-1
    // either way, widened straight into the string that is returned.
    if (size > 0 && !anyHigh(data, size, cp1252))
        return widenedLatin1(data, size);
    return cp1252 ? decodeWindows1252(data, size) : decodeUtf8(data, size);
}

void Data::parse(const QByteArray& bytes) {
    *this = Data();
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (bytes.size() >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) {
        encoding = u[0] == 0xFF ? Encoding::Utf16LE : Encoding::Utf16BE;
        const qsizetype units = (bytes.size() - 2) / 2;
        QString wide(units, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(wide.data());
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned char a = u[2 + 2 * i];
            const unsigned char b = u[3 + 2 * i];
            out[i] =
                encoding == Encoding::Utf16LE ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
        }
        // Text that UTF-8 cannot hold exactly (a lone surrogate, half a unit) is read, but the
        // file is not written back, since that would change it.
        if (bytes.size() % 2 != 0 || !isWellFormedUtf16(wide))
            keepsBytes = false;
        raw = wide.toUtf8();
    } else {
        raw = bytes;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bomSize = 3;
    }

    if (raw.size() > kMaxFileSize) {
        *this = Data();
        readable = false;
        keepsBytes = false;
        return;
    }
    const char* base = raw.constData();
    const qsizetype size = raw.size();
    // A file that is not text is never taken for a profile file, whatever its lines begin
    // with: no text file holds a NUL byte.
    if (std::memchr(base, '\0', size_t(size)) || tooManyControls(base, size)) {
        *this = Data();
        readable = false;
        keepsBytes = false;
        return;
    }
    // Lines end with LF (the CRs before it belong to the line end); a file without any LF
    // but with CRs has the old Macintosh line ends, CR alone.
    if (!std::memchr(base, '\n', size_t(size)) && std::memchr(base, '\r', size_t(size))) {
        eol = '\r';
        newline = "\r";
    }
    const bool allUtf8 = isValidUtf8(base + bomSize, size - bomSize);
    bool anyCp1252 = false;
    quint32 seenHashes[kHashedSection];
    quint64 seenBits = 0; // a bit per hash seen in this section, so most keys compare with none
    int keysSeen = 0;
    qsizetype lineCount = 1;
    for (const char* p = base + bomSize;
         (p = static_cast<const char*>(std::memchr(p, eol, size_t(base + size - p)))); ++p)
        ++lineCount;
    lines.reserve(size_t(lineCount));
    qsizetype pos = bomSize;
    while (pos < size) {
        const char* begin = base + pos;
        const auto* nl = static_cast<const char*>(std::memchr(begin, eol, size_t(size - pos)));
        const char* lineEnd = nl ? nl + 1 : base + size;
        Line line{};
        line.offset = quint32(pos);
        const char* e = nl ? nl : lineEnd; // the content: without '\n' and the '\r's before it
        while (e > begin && e[-1] == '\r')
            --e;
        if (nl && lines.empty() && eol == '\n')
            newline = e < nl ? QByteArray("\r\n") : QByteArray("\n");
        // Checked from its first byte beyond ASCII: the bytes before it are valid UTF-8.
        const qsizetype ascii = allUtf8 ? e - begin : asciiPrefix(begin, e - begin);
        if (ascii < e - begin && !isValidUtf8(begin + ascii, e - begin - ascii)) {
            line.cp1252 = 1;
            anyCp1252 = true;
        }
        const char* p = begin;
        while (p < e && isBlank(*p))
            ++p;
        if (p < e && *p == '[') {
            line.kind = Header;
            headers.push_back(quint32(lines.size()));
            keysSeen = 0;
            seenBits = 0;
        } else if (p < e && *p != ';') {
            const auto* eq = static_cast<const char*>(std::memchr(p, '=', size_t(e - p)));
            const char* nameEnd = eq;
            while (nameEnd && nameEnd > p && isBlank(nameEnd[-1]))
                --nameEnd;
            if (eq && nameEnd > p) {
                line.kind = Key;
                // Small sections are searched from where the last search stopped, which
                // finds the first of two keys of one name only when there are none such.
                if (!hasDuplicateKeys && keysSeen <= int(kHashedSection)) {
                    quint32 h = 2166136261u;
                    if (hasHighByte(p, nameEnd - p)) {
                        h = hashFolded(ByteCursor(Bytes{p, nameEnd - p, bool(line.cp1252)}));
                    } else {
                        for (const char* c = p; c < nameEnd; ++c) {
                            h ^= quint32(static_cast<unsigned char>(asciiFolded(*c)));
                            h *= 16777619u;
                        }
                    }
                    const quint64 bit = quint64(1) << (h & 63);
                    if (seenBits & bit) {
                        for (int k = 0; k < keysSeen && k < int(kHashedSection); ++k)
                            hasDuplicateKeys = hasDuplicateKeys || seenHashes[k] == h;
                    }
                    seenBits |= bit;
                    if (keysSeen < int(kHashedSection))
                        seenHashes[keysSeen] = h;
                    ++keysSeen;
                }
            }
        }
        lines.push_back(line);
        pos = lineEnd - base;
    }
    headers.shrink_to_fit();
    // A file with lines in Windows-1252 keeps that code page for every line that fits it, also
    // when some lines (those that did not fit) are UTF-8.
    if (encoding != Encoding::Utf16LE && encoding != Encoding::Utf16BE)
        encoding = anyCp1252 ? Encoding::Windows1252 : Encoding::Utf8;

    if (headers.empty()) {
        for (qsizetype i = bomSize; i < size; ++i) {
            if (isBinaryByte(static_cast<unsigned char>(base[i]))) {
                readable = false;
                break;
            }
        }
        if (!readable) {
            lines.clear();
            keepsBytes = false;
        }
    }
}

QByteArray Data::lineBytes() const {
    QByteArray out;
    out.reserve(raw.size() + added.size() + 64);
    out.append(raw.constData(), bomSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const char* p = start(line);
        out.append(p, endOf(line, p) - p);
        if (i + 1 < lines.size() && !terminated(line))
            out.append(newline);
    }
    return out;
}

QByteArray Data::toBytes() const {
    if (encoding != Encoding::Utf16LE && encoding != Encoding::Utf16BE)
        return lineBytes();
    const QByteArray utf8 = lineBytes();
    const QString wide = decodeUtf8(utf8.constData(), utf8.size());
    QByteArray units;
    units.reserve(2 + 2 * wide.size());
    const bool le = encoding == Encoding::Utf16LE;
    units.append(le ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : wide) {
        const char16_t v = c.unicode();
        units.append(char(le ? v & 0xFF : v >> 8));
        units.append(char(le ? v >> 8 : v & 0xFF));
    }
    return units;
}

bool Data::writePieces(const std::function<bool(const char*, qsizetype)>& out) const {
    if (encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE) {
        const QByteArray bytes = toBytes();
        return out(bytes.constData(), bytes.size());
    }
    const char* run = raw.constData();
    qsizetype runSize = bomSize;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const char* at = start(line);
        const qsizetype size = endAt(quint32(i), at) - at;
        if (at != run + runSize) {
            if (runSize > 0 && !out(run, runSize))
                return false;
            run = at;
            runSize = 0;
        }
        runSize += size;
        if (i + 1 < lines.size() && !terminated(line)) {
            if (!out(run, runSize) || !out(newline.constData(), newline.size()))
                return false;
            run = at + size;
            runSize = 0;
        }
    }
    return runSize == 0 || out(run, runSize);
}

QByteArray Data::settle() {
    changed = false;
    error.clear();
    // Rare shapes that reading decides from the whole file (one line or none, a UTF-16 file)
    // are read back from the bytes.
    if (lines.size() < 2 || encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE) {
        const QByteArray bytes = toBytes();
        Data fresh;
        fresh.parse(bytes);
        *this = std::move(fresh);
        return bytes;
    }
    // A line that had no line end and has lines after it got one in the file.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!terminated(lines[i])) {
            const Line old = lines[i];
            const QByteArray bytes(start(old), sizeOf(old));
            lines[i] = addLine(bytes, newline, old.cp1252, Kind(old.kind));
        }
    }
    // Every line but the last now ends with `eol`, so reading splits the lines as they are
    // here, and the first line's end is what new lines get.
    if (eol == '\n') {
        const Line& first = lines.front();
        newline = content(first).size + 1 < sizeOf(first) ? QByteArray("\r\n") : QByteArray("\n");
    }
    bool anyCp1252 = false;
    for (const Line& line : lines)
        anyCp1252 = anyCp1252 || line.cp1252;
    encoding = anyCp1252 ? Encoding::Windows1252 : Encoding::Utf8;
    // The lines are gathered in file order into one block, which is then the file's bytes; the
    // bytes of replaced and removed lines are left behind.
    // Each line's size, taken before any line moves (a line of the file finds its end from
    // where it lies).
    std::vector<quint32> sizes(lines.size());
    qsizetype size = bomSize;
    bool onward = true; // every line that was read goes where it is or further on
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const char* at = start(line);
        sizes[i] = quint32(endAt(quint32(i), at) - at);
        onward = onward && (line.added || line.offset <= size);
        size += sizes[i];
    }
    if (onward) {
        // In place, from the last line to the first: each line then lands on bytes of lines
        // that are in place already or of none (the block grows where it lies when it can, and
        // no second block of the file's size is held).
        if (raw.size() < size)
            raw.resize(size);
        char* out = raw.data();
        qsizetype pos = size;
        for (size_t i = lines.size(); i-- > 0;) {
            Line& line = lines[i];
            pos -= sizes[i];
            if (line.added)
                std::memcpy(out + pos, added.constData() + addedLines[line.offset].offset,
                            sizes[i]);
            else if (line.offset != quint32(pos))
                std::memmove(out + pos, out + line.offset, sizes[i]);
            line.offset = quint32(pos);
            line.added = 0;
        }
        raw.truncate(size);
        added = QByteArray();
        addedLines.clear();
        linesInOrder = true;
        return raw;
    }
    QByteArray gathered(size, Qt::Uninitialized);
    char* out = gathered.data();
    std::memcpy(out, raw.constData(), size_t(bomSize));
    qsizetype pos = bomSize;
    // Lines that lie one after the other are copied as one run.
    const char* run = nullptr;
    qsizetype runSize = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        const char* at = start(line);
        if (at != run + runSize) {
            if (runSize > 0)
                std::memcpy(out + pos - runSize, run, size_t(runSize));
            run = at;
            runSize = 0;
        }
        line.offset = quint32(pos);
        line.added = 0;
        pos += sizes[i];
        runSize += sizes[i];
    }
    if (runSize > 0)
        std::memcpy(out + pos - runSize, run, size_t(runSize));
    added = QByteArray();
    addedLines.clear();
    linesInOrder = true;
    raw = std::move(gathered);
    return raw;
}

void Data::makeRoom(size_t more) {
    if (lines.size() + more > lines.capacity())
        lines.reserve(lines.size() + std::max(more, lines.size() / 2));
}

// A slot holds the section's number + 1 in its low 24 bits and the top byte of the name's hash
// above them, so that a probe rarely has to compare names; a file of more sections than 24 bits
// count keeps numbers only.
constexpr quint32 kTagBits = 0xFF000000u;
constexpr quint32 kMaxTagged = 0x00FFFFFEu;

void Data::indexSections() const {
    sectionSlots.assign(capacityFor(headers.size()), 0);
    sectionTags = headers.size() < kMaxTagged;
    sectionNamesUnique = true;
    for (quint32 s = 0; s < headers.size(); ++s)
        placeSection(s);
    sectionsIndexed = true;
}

void Data::placeSection(quint32 s) const {
    const Bytes name = sectionName(s);
    const quint32 h = hashName(name);
    const quint32 tag = sectionTags ? h & kTagBits : 0;
    const quint32 number = sectionTags ? ~kTagBits : ~0u;
    const quint32 mask = quint32(sectionSlots.size()) - 1;
    for (quint32 i = h & mask;; i = (i + 1) & mask) {
        const quint32 slot = sectionSlots[i];
        if (slot == 0) {
            sectionSlots[i] = tag | (s + 1);
            return;
        }
        if ((slot & ~number) == tag &&
            equalFolded(ByteCursor(sectionName((slot & number) - 1)), ByteCursor(name))) {
            sectionNamesUnique = false;
            return; // the first of that name stays the one found
        }
    }
}

qint32 Data::lookUpSection(const QString& asked) const {
    if (lastSectionFound != kNoMemo && asked == lastSectionAsked)
        return lastSectionFound;
    const QStringView name = profileName(asked);
    qint32 found = -1;
    if (!headers.empty()) {
        if (!sectionsIndexed)
            indexSections();
        // Bulk readers go through the sections in file order: when no two share a name, the
        // section after the last one found is the one asked for if its name matches.
        const quint32 next = quint32(lastSectionFound + 1);
        if (sectionNamesUnique && lastSectionFound >= 0 && next < headers.size() &&
            sameName(name, sectionName(next))) {
            lastSectionAsked = asked;
            lastSectionFound = qint32(next);
            return lastSectionFound;
        }
        const quint32 h = hashName(name);
        const quint32 tag = sectionTags ? h & kTagBits : 0;
        const quint32 number = sectionTags ? ~kTagBits : ~0u;
        const quint32 mask = quint32(sectionSlots.size()) - 1;
        for (quint32 i = h & mask;; i = (i + 1) & mask) {
            const quint32 slot = sectionSlots[i];
            if (slot == 0)
                break;
            if ((slot & ~number) == tag && sameName(name, sectionName((slot & number) - 1))) {
                found = qint32((slot & number) - 1);
                break;
            }
        }
    }
    lastSectionAsked = asked;
    lastSectionFound = found;
    return found;
}

qint32 Data::findAsciiKey(quint32 begin, quint32 end, QStringView name, const char** equals) const {
    // An ASCII name matches only a line whose name has as many bytes: compared in place,
    // without finding the line's '=' first.
    const qsizetype length = name.size();
    const char16_t* asked = name.utf16();
    const char first = asciiFolded(char(asked[0]));
    for (quint32 i = begin; i < end; ++i) {
        const Line line = lines[i];
        if (line.kind != Key)
            continue;
        const char* p = start(line);
        const char* e = endAt(i, p);
        while (p < e && isBlank(*p))
            ++p;
        if (e - p <= length || asciiFolded(*p) != first)
            continue;
        qsizetype k = 1;
        // An '=' ends the line's name: a name asked with one is no line's.
        while (k < length && p[k] != '=' && asciiFolded(p[k]) == asciiFolded(char(asked[k])))
            ++k;
        if (k < length)
            continue;
        p += length;
        while (p < e && isBlank(*p))
            ++p;
        if (p < e && *p == '=') {
            *equals = p;
            return qint32(i);
        }
    }
    return -1;
}

namespace {

// True when the bytes from `p` (a key line's, `e` its end) begin with the name `asked` as it
// stands, compared as ASCII (an asked character beyond ASCII, or an '=' within the name, is no
// match), followed by the line's '=', which goes to `equals`.
inline bool asciiNameAt(const char* p, const char* e, QStringView asked, const char** equals) {
    while (p < e && isBlank(*p))
        ++p;
    const qsizetype length = asked.size();
    if (e - p <= length)
        return false;
    const char16_t* a = asked.utf16();
    char16_t seen = 0; // every unit that matched as it stands, OR'ed
    bool equalsSign = false;
    for (qsizetype k = 0; k < length; ++k) {
        const char16_t c = a[k];
        const auto b = static_cast<unsigned char>(p[k]);
        if (b == c) {
            seen |= c;
            equalsSign |= c == '=';
        } else if ((b ^ c) != 0x20 || unsigned((b | 0x20) - 'a') > 'z' - 'a') {
            return false; // not the same letter in the other case
        }
    }
    if (seen >= 0x80 || equalsSign)
        return false;
    p += length;
    if (p < e && *p == '=') {
        *equals = p;
        return true;
    }
    while (p < e && isBlank(*p))
        ++p;
    if (p < e && *p == '=') {
        *equals = p;
        return true;
    }
    return false;
}

// Where in its section a key asked by this text was found last: readers ask the same fields of
// record after record, and records share their layout, in one file and the next. The text kept
// shares its data with the one asked, so that a change to either parts them; a guess is checked
// against the line before it is used, through the bytes the line it was made on began with when
// they are few. Each thread keeps its own.
struct KeyGuess {
    QString asked;
    quint32 offset = 0;      // from the section's first line after its header
    quint32 spelledSize = 0; // bytes of the line's name and its '='
    quint64 spelled = 0;     // those bytes, as the line begins (in memory order)
    quint64 mask = 0;        // what of `spelled` is compared (in memory order): 0, nothing
};
constexpr int kGuesses = 64;
thread_local KeyGuess keyGuesses[kGuesses];

// The slot of the guesses where a text at this address is looked for first. Texts a reader
// keeps for its keys lie a few heap blocks apart: a prime modulus spreads such addresses.
inline unsigned guessSlot(const void* asked) {
    return unsigned((quintptr(asked) >> 4) % (kGuesses - 1));
}

} // namespace

bool Data::asciiKeyAt(const Line& line, QStringView asked, const char** equals) const {
    if (line.kind != Key)
        return false;
    const char* p = start(line);
    return asciiNameAt(p, endOf(line, p), asked, equals);
}

Q_ALWAYS_INLINE bool Data::findValue(quint32 s, const QString& asked, Bytes* value) const {
    const quint32 begin = headers[s] + 1;
    const quint32 end = sectionEnd(s);
    const bool small = end - begin <= kHashedSection;
    const char* equals = nullptr;
    qint32 k = -1;
    KeyGuess* guess = nullptr;
    KeyGuess* const guesses = keyGuesses;
    if (small && !hasDuplicateKeys && !asked.isEmpty()) {
        // Each text may sit in its slot or the next.
        const unsigned slot = guessSlot(asked.constData());
        guess = &guesses[slot];
        if (guess->asked.constData() != asked.constData() &&
            guesses[slot + 1].asked.constData() == asked.constData())
            ++guess;
        if (guess->asked.constData() == asked.constData() && guess->asked.size() == asked.size() &&
            guess->offset < end - begin) {
            const Line line = lines[begin + guess->offset];
            const char* p = start(line);
            if (line.kind == Key) {
                // Compared with the bytes the guess was made on in one step, where eight bytes
                // can be read: a line shorter than those differs from them in its line end.
                const char* bufferEnd =
                    line.added ? added.constData() + added.size() : raw.constData() + raw.size();
                quint64 have = 0;
                if (bufferEnd - p >= 8)
                    std::memcpy(&have, p, 8);
                if (bufferEnd - p >= 8 && guess->mask != 0 &&
                    ((have ^ guess->spelled) & guess->mask) == 0)
                    equals = p + guess->spelledSize - 1;
                else if (!asciiNameAt(p, endAt(begin + guess->offset, p), asked, &equals))
                    equals = nullptr;
                if (equals)
                    k = qint32(begin + guess->offset);
            }
        }
    }
    if (k < 0) {
        const QStringView name = profileName(asked);
        if (!small || name.isEmpty() || !isAscii(name)) {
            k = findKey(s, name);
            if (k < 0)
                return false;
            *value = valueOf(lines[size_t(k)]);
            return true;
        }
        if (!hasDuplicateKeys && memoSection == s && memoLine >= begin && memoLine < end) {
            // Readers ask for one field after another, mostly in the order of the file.
            k = findAsciiKey(memoLine + 1, end, name, &equals);
            if (k < 0)
                k = findAsciiKey(begin, memoLine + 1, name, &equals);
        } else {
            k = findAsciiKey(begin, end, name, &equals);
        }
        if (k < 0)
            return false;
        if (guess) {
            if (guess->asked.constData() != asked.constData() ||
                guess->asked.size() != asked.size()) {
                // The text that held the slot moves to the next one.
                guess = &guesses[guessSlot(asked.constData())];
                guess[1] = guess[0];
                guess->asked = asked;
            }
            guess->offset = quint32(k) - begin;
            guess->mask = 0;
            // The line's name as it begins the line, and its '=': what the next guess compares.
            // Text that is only viewed (raw data) may change in place: its name is compared.
            const Line line = lines[size_t(k)];
            const char* p = start(line);
            const qsizetype spelled = equals + 1 - p;
            if (spelled == asked.size() + 1 && spelled <= 8 &&
                guess->asked.data_ptr().isMutable()) {
                guess->spelled = 0;
                std::memcpy(&guess->spelled, p, size_t(spelled));
                guess->spelledSize = quint32(spelled);
                guess->mask = 0; // the first bytes in memory, on any machine
                std::memset(&guess->mask, 0xFF, size_t(spelled));
            }
        }
    }
    memoSection = s;
    memoLine = quint32(k);
    const Line line = lines[size_t(k)];
    const char* e = endAt(quint32(k), equals);
    if (e[-1] == '\n')
        --e;
    while (e > equals + 1 && e[-1] == '\r')
        --e;
    const char* p = equals + 1;
    while (p < e && isBlank(*p))
        ++p;
    while (e > p && isBlank(e[-1]))
        --e;
    if (e - p >= 2 && (*p == '"' || *p == '\'') && e[-1] == *p) {
        ++p;
        --e;
    }
    *value = Bytes{p, e - p, bool(line.cp1252)};
    return true;
}

qint32 Data::findKey(quint32 s, QStringView name) const {
    name = profileName(name);
    const quint32 begin = headers[s] + 1;
    const quint32 end = sectionEnd(s);
    if (end - begin <= kHashedSection && !name.isEmpty() && isAscii(name)) {
        const char* equals = nullptr;
        return findAsciiKey(begin, end, name, &equals);
    }
    if (end - begin <= kHashedSection) {
        for (quint32 i = begin; i < end; ++i) {
            if (lines[i].kind == Key &&
                equalFolded(ViewCursor(name), ByteCursor(keyName(lines[i]))))
                return qint32(i);
        }
        return -1;
    }
    auto found = keySlots.find(s);
    if (found == keySlots.end()) {
        std::vector<quint32> table(capacityFor(end - begin), 0);
        const quint32 mask = quint32(table.size()) - 1;
        for (quint32 k = begin; k < end; ++k) {
            if (lines[k].kind != Key)
                continue;
            const Bytes key = keyName(lines[k]);
            for (quint32 i = hashName(key) & mask;; i = (i + 1) & mask) {
                if (table[i] == 0) {
                    table[i] = k - headers[s];
                    break;
                }
                if (equalFolded(ByteCursor(keyName(lines[headers[s] + table[i]])), ByteCursor(key)))
                    break;
            }
        }
        found = keySlots.emplace(s, std::move(table)).first;
    }
    const std::vector<quint32>& table = found->second;
    const quint32 mask = quint32(table.size()) - 1;
    for (quint32 i = hashName(name) & mask;; i = (i + 1) & mask) {
        if (table[i] == 0)
            return -1;
        const quint32 line = headers[s] + table[i];
        if (equalFolded(ViewCursor(name), ByteCursor(keyName(lines[line]))))
            return qint32(line);
    }
}

bool Data::encode(const QString& text, QByteArray* out, bool* cp1252, QString* why) const {
    Q_UNUSED(why);
    out->clear();
    *cp1252 = false;
    // A Windows-1252 file keeps its code page for every line that fits it. A line that does
    // not (a character the code page lacks, or bytes that would read back as UTF-8) is
    // written as UTF-8: lines are read one by one, so it reads back as written and no other
    // byte of the file changes.
    if (encoding == Encoding::Windows1252 && encodeWindows1252(text, out) &&
        !(hasHighByte(out->constData(), out->size()) &&
          isValidUtf8(out->constData(), out->size()))) {
        *cp1252 = hasHighByte(out->constData(), out->size());
        return true;
    }
    *out = text.toUtf8();
    return true;
}

Line Data::addLine(const QByteArray& bytes, const QByteArray& end, bool cp1252, Kind kind) {
    Line line{};
    line.offset = quint32(addedLines.size());
    line.kind = kind;
    line.cp1252 = cp1252;
    line.added = 1;
    addedLines.push_back(AddedLine{quint32(added.size()), quint32(bytes.size() + end.size())});
    added.append(bytes).append(end);
    return line;
}

void Data::forgetLookups() {
    lastSectionFound = kNoMemo;
    memoSection = kNoSection;
    sortedKeys.clear();
}

void Data::forgetKeys(quint32 s) {
    keySlots.erase(s);
}

bool Data::endsWithEmptyLine() const {
    return lines.empty() || trimmed(content(lines.back())).size == 0;
}

} // namespace ini

using ini::Data;

// ---- The text rules --------------------------------------------------------------------------

QStringView profileName(QStringView name) {
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && ini::isBlank(name[begin]))
        ++begin;
    while (end > begin && ini::isBlank(name[end - 1]))
        --end;
    return name.sliced(begin, end - begin);
}

QString profileReadBack(QStringView written) {
    const QStringView v = profileName(written);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2).toString();
    return v.toString();
}

QString profileExactForm(const QString& value) {
    if (profileReadBack(value) == value)
        return value;
    return u'"' + value + u'"';
}

bool sameProfileName(QStringView a, QStringView b) {
    return ini::equalFolded(ini::ViewCursor(profileName(a)), ini::ViewCursor(profileName(b)));
}

namespace {

QString textProblem(QStringView text) {
    // One look at each character: every field of every record written passes here.
    bool lineBreak = false;
    bool null = false;
    bool surrogate = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20) {
            lineBreak = lineBreak || u == u'\r' || u == u'\n';
            null = null || u == 0;
        } else if (u >= 0xD800 && u < 0xE000) {
            surrogate = true;
        }
    }
    if (lineBreak)
        return QStringLiteral("it holds a line break");
    if (null)
        return QStringLiteral("it holds a null character");
    if (surrogate && !isWellFormedUtf16(text))
        return QStringLiteral("it holds half of a character (a lone surrogate)");
    return {};
}

} // namespace

QString profileNameProblem(QStringView name, ProfileNameUse use) {
    if (QString why = textProblem(name); !why.isEmpty())
        return why;
    const QStringView stored = profileName(name);
    if (stored.isEmpty())
        return QStringLiteral("it is blank");
    if (use == ProfileNameUse::Key) {
        if (stored.startsWith(u'['))
            return QStringLiteral("it starts with \"[\"");
        if (stored.startsWith(u';'))
            return QStringLiteral("it starts with \";\"");
        if (stored.contains(u'='))
            return QStringLiteral("it holds \"=\"");
    } else if (stored.contains(u']')) {
        return QStringLiteral("it holds \"]\"");
    }
    return {};
}

QString profileValueProblem(QStringView value) {
    return textProblem(value);
}

// ---- The document ----------------------------------------------------------------------------

IniDocument::IniDocument() : d(std::make_shared<Data>()) {}
IniDocument::~IniDocument() = default;
// Copies share the content until one of them changes it.
IniDocument::IniDocument(const IniDocument& other) : d(other.d) {}

IniDocument& IniDocument::operator=(const IniDocument& other) {
    d = other.d;
    return *this;
}

IniDocument::IniDocument(IniDocument&& other) : d(std::move(other.d)) {
    other.d = std::make_shared<Data>();
}

IniDocument& IniDocument::operator=(IniDocument&& other) noexcept {
    std::swap(d, other.d);
    return *this;
}

ini::Data& IniDocument::detach() {
    if (d.use_count() > 1)
        d = std::make_shared<Data>(*d);
    return *d;
}

IniDocument IniDocument::fromBytes(const QByteArray& bytes) {
    IniDocument doc;
    doc.detach().parse(bytes);
    return doc;
}

QByteArray IniDocument::toBytes() const {
    return d->toBytes();
}

IniDocument IniDocument::parse(const QString& text) {
    return fromBytes(text.toUtf8());
}

QString IniDocument::serialize() const {
    const QByteArray bytes = d->lineBytes();
    QString text;
    text.reserve(bytes.size());
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype nl = bytes.indexOf(d->eol, pos);
        const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
        const char* line = bytes.constData() + pos;
        const qsizetype n = end - pos;
        text += isValidUtf8(line, n) ? decodeUtf8(line, n) : decodeWindows1252(line, n);
        pos = end;
    }
    return text;
}

bool IniDocument::readable() const {
    return d->readable;
}

QString IniDocument::value(const QString& section, const QString& key, const QString& def) const {
    const Data& data = *d;
    const qint32 s = data.findSection(section);
    if (s < 0)
        return def;
    ini::Bytes found{};
    if (!data.findValue(quint32(s), key, &found))
        return def;
    // Field by field: the fields were just stored one by one.
    return Data::text(found.data, found.size, found.cp1252);
}

bool IniDocument::hasKey(const QString& section, const QString& key) const {
    const qint32 s = d->findSection(section);
    return s >= 0 && d->findKey(quint32(s), key) >= 0;
}

bool IniDocument::hasSection(const QString& section) const {
    return d->findSection(section) >= 0;
}

QStringList IniDocument::keys(const QString& section) const {
    const Data& data = *d;
    const qint32 s = data.findSection(section);
    if (s < 0)
        return {};
    QStringList names;
    const quint32 end = data.sectionEnd(quint32(s));
    names.reserve(end - data.headers[size_t(s)]);
    for (quint32 i = data.headers[size_t(s)] + 1; i < end; ++i) {
        if (data.lines[i].kind == ini::Key)
            names.append(Data::text(data.keyNameAt(i)));
    }
    return names;
}

QStringList IniDocument::sortedKeys(const QString& section, KeyOrder order) const {
    const Data& data = *d;
    const qint32 s = data.findSection(section);
    if (s < 0)
        return {};
    for (const Data::SortedKeys& kept : data.sortedKeys) {
        if (kept.section == quint32(s) && kept.order == order)
            return kept.names;
    }
    QStringList names = keys(section);
    order(names);
    data.sortedKeys.push_back(Data::SortedKeys{quint32(s), order, names});
    return names;
}

QList<std::pair<QString, QString>> IniDocument::entries(const QString& section) const {
    const Data& data = *d;
    const qint32 s = data.findSection(section);
    if (s < 0)
        return {};
    QList<std::pair<QString, QString>> pairs;
    const quint32 end = data.sectionEnd(quint32(s));
    pairs.reserve(end - data.headers[size_t(s)]);
    for (quint32 i = data.headers[size_t(s)] + 1; i < end; ++i) {
        const ini::Line& line = data.lines[i];
        if (line.kind == ini::Key)
            pairs.emplace_back(Data::text(data.keyName(line)), Data::text(data.valueOf(line)));
    }
    return pairs;
}

QStringList IniDocument::sections() const {
    const Data& data = *d;
    QStringList names;
    names.reserve(qsizetype(data.headers.size()));
    for (quint32 s = 0; s < data.headers.size(); ++s)
        names.append(Data::text(data.sectionName(s)));
    return names;
}

namespace {

// Why setValue() refuses the write; empty when it takes it.
QString setValueRefusal(const Data& data, const QString& section, const QString& key,
                        const QString& value) {
    if (!data.readable)
        return QStringLiteral("it holds no profile data");
    const auto where = [&] {
        return QStringLiteral("key \"%1\" in section [%2]")
            .arg(ini::shown(key), ini::shown(section));
    };
    if (const QString why = profileNameProblem(section, ProfileNameUse::Section); !why.isEmpty())
        return QStringLiteral("the section name of %1 cannot be stored: %2").arg(where(), why);
    if (const QString why = profileNameProblem(key, ProfileNameUse::Key); !why.isEmpty())
        return QStringLiteral("the name of %1 cannot be stored: %2").arg(where(), why);
    if (const QString why = profileValueProblem(value); !why.isEmpty())
        return QStringLiteral("the value of %1 cannot be stored: %2").arg(where(), why);
    return {};
}

// A key name as the store compares it: trimmed and case-folded.
QString foldedKeyName(const QString& key) {
    QString folded;
    for (ini::ViewCursor c(profileName(key)); !c.done();) {
        const char32_t f = ini::folded(c.next());
        folded.append(QString::fromUcs4(&f, 1));
    }
    return folded;
}

} // namespace

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    // Looked up in the content as it is (which a copy may share), changed in this document's
    // own: most writes of a record store what is there already.
    const Data& look = *d;
    const auto refuse = [&](const QString& why) {
        Data& data = detach();
        if (data.error.isEmpty())
            data.error = why;
        return false;
    };
    if (const QString why = setValueRefusal(look, section, key, value); !why.isEmpty())
        return refuse(why);
    // Formatted only for a refusal: setValue() runs for every field of every record written.
    const auto where = [&] {
        return QStringLiteral("key \"%1\" in section [%2]")
            .arg(ini::shown(key), ini::shown(section));
    };

    QByteArray bytes;
    bool cp1252 = false;
    QString why;
    const qint32 s = look.findSection(section);
    if (s < 0) {
        QByteArray header;
        bool headerCp1252 = false;
        if (!look.encode(u'[' + profileName(section).toString() + u']', &header, &headerCp1252,
                         &why))
            return refuse(
                QStringLiteral("the section name of %1 cannot be stored: %2").arg(where(), why));
        if (!look.encode(profileName(key).toString() + u'=' + value, &bytes, &cp1252, &why))
            return refuse(QStringLiteral("%1 cannot be stored: %2").arg(where(), why));
        Data& data = detach();
        data.makeRoom(3);
        if (!data.endsWithEmptyLine())
            data.lines.push_back(data.addLine({}, data.newline, false, ini::Other));
        const quint32 at = quint32(data.lines.size());
        data.lines.push_back(data.addLine(header, data.newline, headerCp1252, ini::Header));
        data.headers.push_back(at);
        data.lines.push_back(data.addLine(bytes, data.newline, cp1252, ini::Key));
        if (data.sectionsIndexed) {
            // The same load as indexSections() sizes for: with a lower one, every new section
            // past it would index all of them again.
            if (ini::capacityFor(data.headers.size()) > data.sectionSlots.size() ||
                (data.sectionTags && data.headers.size() >= ini::kMaxTagged))
                data.sectionsIndexed = false;
            else
                data.placeSection(quint32(data.headers.size() - 1));
        }
        data.changed = true;
        data.forgetLookups();
        return true;
    }

    const qint32 k = look.findKey(quint32(s), key);
    if (k >= 0) {
        // The key keeps the spelling it has in the file, and its line its line end.
        const ini::Line old = look.lines[size_t(k)];
        const QString stored = Data::text(look.keyName(old));
        if (!look.encode(stored + u'=' + value, &bytes, &cp1252, &why))
            return refuse(QStringLiteral("%1 cannot be stored: %2").arg(where(), why));
        const ini::Bytes current = look.content(old);
        if (current.cp1252 == cp1252 && QByteArrayView(current.data, current.size) == bytes)
            return true;
        const QByteArray end = !look.terminated(old)                  ? QByteArray()
                               : look.eol == '\r'                     ? QByteArray("\r")
                               : current.size + 1 == look.sizeOf(old) ? QByteArray("\n")
                                                                      : QByteArray("\r\n");
        Data& data = detach();
        data.lines[size_t(k)] = data.addLine(bytes, end, cp1252, ini::Key);
        data.changed = true;
        data.forgetLookups();
        return true;
    }

    if (!look.encode(profileName(key).toString() + u'=' + value, &bytes, &cp1252, &why))
        return refuse(QStringLiteral("%1 cannot be stored: %2").arg(where(), why));
    Data& data = detach();
    // After the section's last key line; in a section without keys, before its trailing
    // empty lines.
    const quint32 begin = data.headers[size_t(s)] + 1;
    quint32 at = data.sectionEnd(quint32(s));
    quint32 lastKey = 0;
    for (quint32 i = begin; i < at; ++i) {
        if (data.lines[i].kind == ini::Key)
            lastKey = i + 1;
    }
    if (lastKey > 0) {
        at = lastKey;
    } else {
        while (at > begin && ini::trimmed(data.content(data.lines[at - 1])).size == 0)
            --at;
    }
    data.makeRoom(1);
    data.lines.insert(data.lines.begin() + at, data.addLine(bytes, data.newline, cp1252, ini::Key));
    for (size_t h = size_t(s) + 1; h < data.headers.size(); ++h)
        ++data.headers[h];
    data.forgetKeys(quint32(s));
    data.changed = true;
    data.forgetLookups();
    return true;
}

bool IniDocument::setValues(const QString& section,
                            const QList<std::pair<QString, QString>>& values) {
    for (const auto& [key, value] : values) {
        if (const QString why = setValueRefusal(*d, section, key, value); !why.isEmpty()) {
            Data& data = detach();
            if (data.error.isEmpty())
                data.error = why;
            return false;
        }
    }
    if (values.isEmpty())
        return true;
    // This document's own content from here on (setValue() below finds it so too).
    Data& data = detach();
    qsizetype first = 0;
    if (data.findSection(section) < 0) {
        if (!setValue(section, values.front().first, values.front().second))
            return false;
        first = 1;
    }
    const quint32 s = quint32(data.findSection(section));

    // Keys the section holds are set in place (no line moves); the new ones are collected and
    // go in after its last key together, so that each later line moves once, not once per key.
    struct NewKey {
        QString name; // as first given: a later pair of the same name only sets the value
        QString value;
    };
    std::vector<NewKey> fresh;
    QHash<QString, size_t> freshAt;
    std::vector<std::pair<QString, QString>> inPlace;
    for (qsizetype i = first; i < values.size(); ++i) {
        const auto& [key, value] = values.at(i);
        const QString folded = foldedKeyName(key);
        if (const auto it = freshAt.constFind(folded); it != freshAt.constEnd()) {
            fresh[*it].value = value;
        } else if (data.findKey(s, key) >= 0) {
            inPlace.emplace_back(key, value);
        } else {
            freshAt.insert(folded, fresh.size());
            fresh.push_back(NewKey{profileName(key).toString(), value});
        }
    }
    std::vector<ini::Line> lines;
    lines.reserve(fresh.size());
    for (const NewKey& k : fresh) {
        QByteArray bytes;
        bool cp1252 = false;
        QString why;
        if (!data.encode(k.name + u'=' + k.value, &bytes, &cp1252, &why)) {
            if (data.error.isEmpty())
                data.error = QStringLiteral("key \"%1\" in section [%2] cannot be stored: %3")
                                 .arg(ini::shown(k.name), ini::shown(section), why);
            return false;
        }
        lines.push_back(data.addLine(bytes, data.newline, cp1252, ini::Key));
    }
    for (const auto& [key, value] : inPlace)
        setValue(section, key, value);
    if (lines.empty())
        return true;

    // Where setValue() puts a new key: after the section's last key line; in a section without
    // keys, before its trailing empty lines.
    const quint32 begin = data.headers[size_t(s)] + 1;
    quint32 at = data.sectionEnd(s);
    quint32 lastKey = 0;
    for (quint32 i = at; i > begin; --i) {
        if (data.lines[i - 1].kind == ini::Key) {
            lastKey = i;
            break;
        }
    }
    if (lastKey > 0) {
        at = lastKey;
    } else {
        while (at > begin && ini::trimmed(data.content(data.lines[at - 1])).size == 0)
            --at;
    }
    data.makeRoom(lines.size());
    data.lines.insert(data.lines.begin() + at, lines.begin(), lines.end());
    const auto added = quint32(lines.size());
    for (size_t h = size_t(s) + 1; h < data.headers.size(); ++h)
        data.headers[h] += added;
    data.forgetKeys(s);
    data.changed = true;
    data.forgetLookups();
    return true;
}

void IniDocument::removeKey(const QString& section, const QString& key) {
    const qint32 s = d->findSection(section);
    if (s < 0)
        return;
    const qint32 k = d->findKey(quint32(s), key);
    if (k < 0)
        return;
    Data& data = detach();
    data.lines.erase(data.lines.begin() + k);
    for (size_t h = size_t(s) + 1; h < data.headers.size(); ++h)
        --data.headers[h];
    data.forgetKeys(quint32(s));
    data.linesInOrder = false;
    data.changed = true;
    data.forgetLookups();
}

void IniDocument::removeSection(const QString& section) {
    const qint32 s = d->findSection(section);
    if (s < 0)
        return;
    Data& data = detach();
    const quint32 begin = data.headers[size_t(s)];
    const quint32 end = data.sectionEnd(quint32(s));
    data.lines.erase(data.lines.begin() + begin, data.lines.begin() + end);
    data.headers.erase(data.headers.begin() + s);
    for (size_t h = size_t(s); h < data.headers.size(); ++h)
        data.headers[h] -= end - begin;
    data.sectionsIndexed = false;
    data.keySlots.clear();
    data.linesInOrder = false;
    data.changed = true;
    data.forgetLookups();
}

void IniDocument::removeSections(const QStringList& names) {
    const Data& look = *d;
    std::vector<char> gone(look.headers.size(), 0);
    bool any = false;
    for (const QString& asked : names) {
        qint32 s = look.findSection(asked);
        if (s >= 0 && gone[size_t(s)]) {
            // An earlier name of this call took the first match: a removal in turn would find
            // the next section of that name.
            const QStringView name = profileName(asked);
            s = -1;
            for (quint32 t = 0; t < look.headers.size(); ++t) {
                if (!gone[t] &&
                    ini::equalFolded(ini::ViewCursor(name), ini::ByteCursor(look.sectionName(t)))) {
                    s = qint32(t);
                    break;
                }
            }
        }
        if (s < 0)
            continue;
        gone[size_t(s)] = 1;
        any = true;
    }
    if (!any)
        return;
    Data& data = detach();
    std::vector<ini::Line> lines;
    std::vector<quint32> headers;
    lines.reserve(data.lines.size());
    headers.reserve(data.headers.size());
    const quint32 first = data.headers.empty() ? quint32(data.lines.size()) : data.headers[0];
    lines.insert(lines.end(), data.lines.begin(), data.lines.begin() + first);
    for (quint32 s = 0; s < data.headers.size(); ++s) {
        if (gone[s])
            continue;
        headers.push_back(quint32(lines.size()));
        lines.insert(lines.end(), data.lines.begin() + data.headers[s],
                     data.lines.begin() + data.sectionEnd(s));
    }
    data.lines = std::move(lines);
    data.headers = std::move(headers);
    data.sectionsIndexed = false;
    data.keySlots.clear();
    data.linesInOrder = false;
    data.changed = true;
    data.forgetLookups();
}

QString IniDocument::error() const {
    return d->error;
}

} // namespace platform
