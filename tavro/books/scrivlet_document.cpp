/*
 * Turns file bytes into editor text and back while keeping the file's encoding and line ends.
 * loadDocument checks the size and hands the bytes to decodeDocument, which records a
 * DocumentFormat next to the text. That format has to be passed back to saveDocument, which
 * encodes through encodeDocument and writes the result. The text of a bare-LF file is held with CR
 * LF in between, and toBoxText and fromBoxText convert line breaks for the text box.
 */
#include "books/scrivlet_document.h"

#include "platform/atomic_file.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace books {

namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes the code page leaves undefined read as the
// control character of the same number, and write back as that byte.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// True when the text breaks its lines with bare LFs only (at least one, and no CR).
bool usesBareLf(const QByteArray& bytes) {
    return bytes.contains('\n') && !bytes.contains('\r');
}

} // namespace

// Fills bytes only on success, so the caller's array is untouched when a character does not fit.
// The text is taken one UTF-16 unit at a time, so a character stored as a surrogate pair fails on
// its first half.
bool toWindows1252(const QString& text, QByteArray* bytes) {
    static const QHash<char16_t, char> high = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 32; ++i)
            h.insert(kHigh[i], char(0x80 + i));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These characters have the same number as their byte: U+00E9 becomes 0xE9, while the euro
        // sign U+20AC goes through the table and becomes 0x80.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const auto it = high.constFind(u);
        if (it == high.constEnd())
            return false;
        out.append(*it);
    }
    if (bytes)
        *bytes = std::move(out);
    return true;
}

LoadedDocument decodeDocument(const QByteArray& bytes) {
    LoadedDocument doc;
    // Plain ASCII is also valid UTF-8, so such a file is recorded as UTF-8.
    const bool utf8 = platform::isValidUtf8(bytes.constData(), bytes.size());
    doc.format.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    doc.format.lineEnds = usesBareLf(bytes) ? LineEnds::Lf : LineEnds::CrLf;
    doc.text = platform::decodeText(bytes);
    // This relies on the file holding no CR; an existing CR LF would become CR CR LF.
    if (doc.format.lineEnds == LineEnds::Lf)
        doc.text.replace(u'\n', QStringLiteral("\r\n"));
    return doc;
}

LoadResult loadDocument(const QString& path) {
    LoadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = LoadProblem::Unreadable;
        result.error = QStringLiteral("The file \"%1\" could not be opened: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // The size is checked before anything is read, so a huge file costs nothing.
    if (file.size() > ScrivletMaxBytes) {
        result.problem = LoadProblem::TooLarge;
        return result;
    }
    // One byte past the limit is asked for, so receiving 40,001 bytes proves the file too large
    // without reading the rest.
    const QByteArray bytes = file.read(ScrivletMaxBytes + 1);
    if (bytes.size() > ScrivletMaxBytes) { // it grew since, or a device without a size
        result.problem = LoadProblem::TooLarge;
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.problem = LoadProblem::Unreadable;
        result.error = QStringLiteral("The file \"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    result.document = decodeDocument(bytes);
    return result;
}

QByteArray encodeDocument(const QString& text, const DocumentFormat& format, SavedDocument* saved) {
    // The line break is added before the conversion below, so that an LF file gets a bare LF here
    // too.
    QString body = text + QStringLiteral("\r\n");
    if (format.lineEnds == LineEnds::Lf)
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SavedDocument info;
    info.format = format;
    QByteArray bytes;
    if (format.encoding == TextEncoding::Windows1252 && !toWindows1252(body, &bytes)) {
        // The change goes into info, not the caller's format, and the next test then encodes the
        // whole text as UTF-8.
        info.format.encoding = TextEncoding::Utf8;
        info.changedToUtf8 = true;
    }
    if (info.format.encoding == TextEncoding::Utf8)
        bytes = body.toUtf8();
    if (saved)
        *saved = info;
    return bytes;
}

platform::Result<SavedDocument> saveDocument(const QString& path, const QString& text,
                                             const DocumentFormat& format) {
    SavedDocument saved;
    const QByteArray bytes = encodeDocument(text, format, &saved);
    QString error;
    if (!platform::writeFileAtomically(path, bytes, &error))
        return platform::Result<SavedDocument>::failure(error);
    return saved;
}

QString toBoxText(const QString& documentText) {
    QString t = documentText;
    // CR LF goes first; replacing lone CRs first would turn each pair into two breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString fromBoxText(const QString& boxText) {
    QString t = boxText;
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

} // namespace books
