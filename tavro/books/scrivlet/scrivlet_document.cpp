#include "books/scrivlet/scrivlet_document.h"

#include "platform/atomic_file.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <vector>

namespace books {

namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes the code page leaves undefined read as the
// control character of the same number, and write back as that byte.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const char utf8Bom[] = "\xEF\xBB\xBF";

QString endText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf:
        return QStringLiteral("\r\n");
    case LineEnd::Lf:
        return QStringLiteral("\n");
    case LineEnd::Cr:
        return QStringLiteral("\r");
    case LineEnd::None:
        break;
    }
    return QString();
}

LineEnd endOf(LineEnds usual) {
    switch (usual) {
    case LineEnds::Lf:
        return LineEnd::Lf;
    case LineEnds::Cr:
        return LineEnd::Cr;
    case LineEnds::CrLf:
        break;
    }
    return LineEnd::CrLf;
}

// The end most lines have; CR LF on a tie and for a text without any.
LineEnds usualEnd(const QList<LineEnd>& ends) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    for (const LineEnd e : ends) {
        crlf += e == LineEnd::CrLf;
        lf += e == LineEnd::Lf;
        cr += e == LineEnd::Cr;
    }
    if (lf > crlf && lf >= cr)
        return LineEnds::Lf;
    if (cr > crlf && cr > lf)
        return LineEnds::Cr;
    return LineEnds::CrLf;
}

// Myers' difference of the two runs a[a0, a1) and b[b0, b1): their common lines, in order,
// written into `match`. False (and `match` untouched) when they differ in more than
// `maxEdits` lines, which a save does not wait for.
bool diffLines(const QStringList& a, qsizetype a0, qsizetype a1, const QStringList& b, qsizetype b0,
               qsizetype b1, qsizetype maxEdits, QList<qsizetype>& match) {
    const qsizetype n = a1 - a0, m = b1 - b0;
    const qsizetype most = std::min(n + m, maxEdits);
    const qsizetype offset = most + 1;
    std::vector<qsizetype> v(size_t(2 * most + 3), 0);
    // trace[d] holds v for k in [-d, d] as it stood after step d.
    std::vector<std::vector<qsizetype>> trace;
    qsizetype found = -1;
    for (qsizetype d = 0; d <= most && found < 0; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x =
                (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                    ? v[size_t(offset + k + 1)]
                    : v[size_t(offset + k - 1)] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a[a0 + x] == b[b0 + y]) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    }
    if (found < 0)
        return false;
    qsizetype x = n, y = m;
    for (qsizetype d = found; d > 0; --d) {
        const std::vector<qsizetype>& before = trace[size_t(d - 1)]; // k in [-(d-1), d-1]
        auto at = [&](qsizetype k) { return before[size_t(k + d - 1)]; };
        const qsizetype k = x - y;
        const qsizetype prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const qsizetype prevX = at(prevK);
        const qsizetype prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            match[b0 + y] = a0 + x;
        }
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        match[b0 + y] = a0 + x;
    }
    return true;
}

} // namespace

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

LineLayout splitLines(const QString& text) {
    LineLayout layout;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        layout.lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            layout.ends.append(LineEnd::CrLf);
            ++i;
        } else {
            layout.ends.append(c == u'\r' ? LineEnd::Cr : LineEnd::Lf);
        }
        start = i + 1;
    }
    layout.lines.append(text.mid(start));
    layout.ends.append(LineEnd::None);
    return layout;
}

QList<qsizetype> matchLines(const QStringList& before, const QStringList& now) {
    QList<qsizetype> match(now.size(), -1);
    // The lines before and after the edits stand as they were: only the middle is compared.
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) {
        match[head] = head;
        ++head;
    }
    qsizetype tailBefore = before.size(), tailNow = now.size();
    while (tailBefore > head && tailNow > head && before[tailBefore - 1] == now[tailNow - 1]) {
        --tailBefore;
        --tailNow;
        match[tailNow] = tailBefore;
    }
    // Far more edits than anyone types between two saves: the middle counts as rewritten.
    constexpr qsizetype maxEdits = 2000;
    diffLines(before, head, tailBefore, now, head, tailNow, maxEdits, match);
    return match;
}

LoadedDocument decodeDocument(const QByteArray& bytes) {
    LoadedDocument doc;
    QString raw;
    if (platform::isValidUtf8(bytes.constData(), bytes.size())) {
        doc.format.encoding = TextEncoding::Utf8;
        doc.format.byteOrderMark = bytes.startsWith(utf8Bom);
        const qsizetype skip = doc.format.byteOrderMark ? 3 : 0;
        raw = platform::decodeUtf8(bytes.constData() + skip, bytes.size() - skip);
    } else {
        doc.format.encoding = TextEncoding::Windows1252;
        raw = platform::decodeWindows1252(bytes.constData(), bytes.size());
    }
    doc.layout = splitLines(raw);
    doc.format.lineEnds = usualEnd(doc.layout.ends);
    doc.text = doc.layout.lines.join(QStringLiteral("\r\n"));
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

QByteArray encodeDocument(const QString& text, const DocumentFormat& format, SavedDocument* saved,
                          const LineLayout& original) {
    SavedDocument info;
    info.format = format;
    info.layout = splitLines(text);
    LineLayout& layout = info.layout;
    const QList<qsizetype> kept = matchLines(original.lines, layout.lines);
    const LineEnd usual = endOf(format.lineEnds);
    QString body;
    body.reserve(text.size() + 2);
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        // The break after the text's last line is the one every save adds.
        const qsizetype from = kept[i];
        const LineEnd own = from >= 0 ? original.ends[from] : LineEnd::None;
        layout.ends[i] = own == LineEnd::None ? usual : own;
        body += layout.lines[i];
        body += endText(layout.ends[i]);
    }
    // The break a save adds ends a last line of its own: an empty one.
    layout.lines.append(QString());
    layout.ends.append(LineEnd::None);

    QByteArray bytes;
    if (format.encoding == TextEncoding::Windows1252 && !toWindows1252(body, &bytes)) {
        info.format.encoding = TextEncoding::Utf8;
        info.format.byteOrderMark = false;
        info.changedToUtf8 = true;
    }
    if (info.format.encoding == TextEncoding::Utf8) {
        bytes = info.format.byteOrderMark ? QByteArray(utf8Bom) : QByteArray();
        bytes += body.toUtf8();
    }
    if (saved)
        *saved = std::move(info);
    return bytes;
}

platform::Result<SavedDocument> saveDocument(const QString& path, const QString& text,
                                             const DocumentFormat& format,
                                             const LineLayout& original) {
    SavedDocument saved;
    const QByteArray bytes = encodeDocument(text, format, &saved, original);
    QString error;
    if (!platform::writeFileAtomically(path, bytes, &error))
        return platform::Result<SavedDocument>::failure(error);
    return saved;
}

QString toBoxText(const QString& documentText) {
    QString t = documentText;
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
