// The high-score reader: any bytes as the file. Checked: a file that loads gives twelve
// lines of names and scores that read, a repaired one no negative score; a new score goes
// above the first one it beats and shifts the rest down; and the lines the game writes read
// back as they were.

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

// Every place of a loaded table has a score that reads.
void expectWhole(const QStringList& lines) {
    FUZZ_CHECK(lines.size() >= 2 * HighScoreFile::kPlaces, lines.join(u'|'));
    for (int i = HighScoreFile::kPlaces; i < 2 * HighScoreFile::kPlaces; ++i)
        FUZZ_CHECK(HighScoreFile::readScore(lines[i], nullptr), lines.join(u'|'));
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
    const HighScoreFile::Load loaded = HighScoreFile::load(scoreFile(), lines);
    if (loaded == HighScoreFile::Load::Missing || loaded == HighScoreFile::Load::Unreadable)
        return 0;
    expectWhole(lines);
    if (loaded == HighScoreFile::Load::Repaired) {
        for (int i = HighScoreFile::kPlaces; i < 2 * HighScoreFile::kPlaces; ++i) {
            int stored = 0;
            HighScoreFile::readScore(lines[i], &stored);
            FUZZ_CHECK(stored >= 0, lines.join(u'|'));
        }
    }
    const QStringList encoded = HighScoreFile::decode(HighScoreFile::encode(lines));
    FUZZ_CHECK(encoded == lines, lines.join(u'|'));

    int score = 0;
    for (qsizetype i = 0; i < qsizetype(sizeof score) && i < bytes.size(); ++i)
        score = (score << 8) | static_cast<unsigned char>(bytes[i]);
    score &= 0x7FFFFFFF;
    const QStringList before = lines;
    const bool qualifies = HighScoreFile::qualifies(lines, score);
    const int place = HighScoreFile::insert(lines, score);
    FUZZ_CHECK((place >= 0) == qualifies, QString::number(score));
    if (place < 0) {
        FUZZ_CHECK(lines == before, QString::number(score));
        return 0;
    }
    FUZZ_CHECK(lines[place] == QString::number(score), lines.join(u'|'));
    for (int i = HighScoreFile::kPlaces; i < 2 * HighScoreFile::kPlaces; ++i) {
        int stored = 0;
        HighScoreFile::readScore(before[i], &stored);
        if (i < place)
            FUZZ_CHECK(lines[i] == before[i] && stored >= score, lines.join(u'|'));
        else if (i > place)
            FUZZ_CHECK(lines[i] == before[i - 1], lines.join(u'|'));
    }
    return 0;
}
