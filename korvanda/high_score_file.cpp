#include "high_score_file.h"

#include "atomic_file.h"

#include <QFile>
#include <QStringDecoder>

QStringList HighScoreFile::defaultLines() {
    QStringList lines;
    for (int i = 0; i < kPlaces; ++i)
        lines << QStringLiteral(" ");
    for (int i = 0; i < kPlaces; ++i)
        lines << QStringLiteral(" 0");
    lines << QString();
    return lines;
}

QByteArray HighScoreFile::encode(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // A line break inside a line would move every line after it.
        QString text = line;
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        bytes += text.toUtf8() + "\r\n";
    }
    return bytes;
}

QStringList HighScoreFile::decode(const QByteArray& bytes) {
    // Old files come from Windows: not UTF-8 means its Western code page.
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) {
        QStringDecoder windows1252("windows-1252");
        text = windows1252.isValid() ? windows1252.decode(bytes) : QString::fromLatin1(bytes);
    }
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

HighScoreFile::Load HighScoreFile::load(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.exists())
        return Load::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Load::Unreadable;
    lines = decode(file.readAll());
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

bool HighScoreFile::save(const QString& path, const QStringList& lines, QString* error) {
    return writeFileAtomically(path, encode(lines), error);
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
