#include "high_score_file.h"

#include "atomic_file.h"

#include <QFile>

QStringList HighScoreFile::defaultLines() {
    QStringList lines;
    for (int i = 0; i < kPlaces; ++i)
        lines << QStringLiteral(" ");
    for (int i = 0; i < kPlaces; ++i)
        lines << QStringLiteral(" 0");
    lines << QString();
    return lines;
}

namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes the code page leaves undefined read as the
// control character of the same number and are written back as that byte, so every byte
// comes back as it was.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        text += byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// False when a character has no byte in the code page.
bool toWindows1252(const QString& text, QByteArray* bytes) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        int i = 0;
        while (i < 32 && kWindows1252High[i] != u)
            ++i;
        if (i == 32)
            return false;
        out += char(0x80 + i);
    }
    *bytes = std::move(out);
    return true;
}

} // namespace

QByteArray HighScoreFile::encode(const QStringList& lines, Encoding encoding) {
    QString text;
    for (const QString& line : lines) {
        // A line break inside a line would move every line after it.
        QString one = line;
        one.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += one + QStringLiteral("\r\n");
    }
    QByteArray bytes;
    if (encoding == Encoding::Windows1252 && toWindows1252(text, &bytes))
        return bytes;
    // A name the code page cannot hold is kept whole, in UTF-8, never as a "?".
    return text.toUtf8();
}

QStringList HighScoreFile::decode(const QByteArray& bytes, Encoding* encoding) {
    QString text = QString::fromUtf8(bytes);
    const bool utf8 = text.toUtf8() == bytes;
    if (!utf8)
        text = fromWindows1252(bytes);
    if (encoding)
        *encoding = utf8 ? Encoding::Utf8 : Encoding::Windows1252;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

bool HighScoreFile::readScore(const QString& line, int* score) {
    // Blanks around the number are allowed; nothing else is.
    QString digits = line;
    while (digits.startsWith(QLatin1Char(' ')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char(' ')))
        digits.chop(1);
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (ok && score)
        *score = value;
    return ok && !digits.isEmpty();
}

HighScoreFile::Load HighScoreFile::load(const QString& path, QStringList& lines,
                                        Encoding* encoding) {
    QFile file(path);
    if (!file.exists())
        return Load::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Load::Unreadable;
    lines = decode(file.readAll(), encoding);
    // The places stand in the order the file gives them: the game never sorts the table,
    // it only puts a new score above the first one it beats.
    bool sound = lines.size() >= 2 * kPlaces;
    for (int i = kPlaces; sound && i < 2 * kPlaces; ++i)
        sound = readScore(lines[i], nullptr);
    if (sound)
        return Load::Loaded;
    // Only the places whose score cannot be read become blank; everything else stays
    // where and as it is, the lines after the table too.
    while (lines.size() < 2 * kPlaces + 1)
        lines << QString();
    for (int i = 0; i < kPlaces; ++i) {
        int score = 0;
        if (!readScore(lines[kPlaces + i], &score)) {
            lines[i] = QStringLiteral(" ");
            lines[kPlaces + i] = QStringLiteral(" 0");
        } else if (score < 0) {
            // No game ends below zero.
            lines[kPlaces + i] = QStringLiteral(" 0");
        }
    }
    return Load::Repaired;
}

bool HighScoreFile::save(const QString& path, const QStringList& lines, QString* error,
                         Encoding encoding) {
    return writeFileAtomically(path, encode(lines, encoding), error);
}

bool HighScoreFile::qualifies(const QStringList& lines, int score) {
    for (int i = kPlaces; i < 2 * kPlaces && i < lines.size(); ++i) {
        int stored = 0;
        if (readScore(lines[i], &stored) && stored < score)
            return true;
    }
    return false;
}

int HighScoreFile::insert(QStringList& lines, int score) {
    while (lines.size() < 2 * kPlaces)
        lines << QString();
    for (int i = kPlaces; i < 2 * kPlaces; ++i) {
        int stored = 0;
        if (!readScore(lines[i], &stored) || stored >= score)
            continue;
        for (int j = 2 * kPlaces - 1; j > i; --j) {
            lines[j] = lines[j - 1];
            lines[j - kPlaces] = lines[j - kPlaces - 1];
        }
        lines[i] = QString::number(score);
        return i;
    }
    return -1;
}
