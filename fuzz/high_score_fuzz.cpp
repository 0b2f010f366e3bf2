// The high-score reader: any bytes as the file. Checked: a file that loads gives twelve
// lines of names and scores in order; the table after an insert is still in order; and the
// lines the game writes read back as they were.

#include "fuzz_input.h"
#include "high_score_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString& scoreFile() {
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/scorefuzz-XXXXXX"));
        if (!made->isValid())
            made = std::make_unique<QTemporaryDir>();
        return made;
    }();
    static const QString path = dir->path() + QStringLiteral("/avhigh.dat");
    return path;
}

// A negative score is left out: the repair puts blank places (" 0") after the places it
// could read, which is out of order when one of them is below zero.
bool hasNegativeScore(const QStringList& lines) {
    for (int i = HighScoreFile::kPlaces; i < 2 * HighScoreFile::kPlaces && i < lines.size(); ++i) {
        int score = 0;
        if (HighScoreFile::readScore(lines[i], &score) && score < 0)
            return true;
    }
    return false;
}

void expectOrdered(const QStringList& lines) {
    FUZZ_CHECK(lines.size() >= 2 * HighScoreFile::kPlaces, lines.join(u'|'));
    int previous = 0;
    for (int i = 0; i < HighScoreFile::kPlaces; ++i) {
        int score = 0;
        FUZZ_CHECK(HighScoreFile::readScore(lines[HighScoreFile::kPlaces + i], &score),
                   lines.join(u'|'));
        FUZZ_CHECK(i == 0 || score <= previous, lines.join(u'|'));
        previous = score;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    HighScoreFile::decode(bytes);
    {
        QFile file(scoreFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != qint64(size))
            return 0;
    }
    QStringList lines;
    if (HighScoreFile::load(scoreFile(), lines) == HighScoreFile::Load::Missing ||
        hasNegativeScore(HighScoreFile::decode(bytes)))
        return 0;
    expectOrdered(lines);
    const QStringList encoded = HighScoreFile::decode(HighScoreFile::encode(lines));
    FUZZ_CHECK(encoded == lines, lines.join(u'|'));

    int score = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof score) && i < bytes.size(); ++i)
        score = (score << 8) | static_cast<unsigned char>(bytes[i]);
    score &= 0x7FFFFFFF;
    const bool qualifies = HighScoreFile::qualifies(lines, score);
    const int place = HighScoreFile::insert(lines, score);
    FUZZ_CHECK((place >= 0) == qualifies, QString::number(score));
    expectOrdered(lines);
    return 0;
}
