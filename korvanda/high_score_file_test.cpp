/*
 * Checks how a high-score table is placed into, decoded, repaired and saved, using real files in
 * temporary folders. A table travels as a QStringList: six names, the six scores each six lines
 * below its name, then an empty line, after which further lines may follow. Most tests write
 * bytes, load them into such a list, save or encode the list again and compare bytes or lines
 * exactly, blanks included. Tests share only the constant table; each one that touches the disk
 * makes its own folder.
 */
#include "high_score_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Puts the names first, then each score with a leading blank, then the empty closing line. Six
// names and six scores give 13 lines, and 5000 becomes " 5000"; the blank matters because scores
// are compared as text.
QStringList table(std::initializer_list<const char*> names, std::initializer_list<int> scores) {
    QStringList lines;
    for (const char* name : names)
        lines << QString::fromLatin1(name);
    for (int score : scores)
        lines << QStringLiteral(" %1").arg(score);
    lines << QString();
    return lines;
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// non-empty bytes fails in both cases.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first. A failed ASSERT_TRUE returns from
// this helper only, not from the calling test. The file is closed on return, so the bytes are on
// disk before the caller loads the path.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Six filled places with strictly falling scores, so a new entry has to push a real name and score
// off the end. A test that inserts works on a copy, because insert changes the list it is given.
const QStringList kTable =
    table({"Ada", "Bo", "Cy", "Di", "Ed", "Fay"}, {5000, 4000, 3000, 2000, 1000, 500});

} // namespace

TEST(HighScoreFile, InsertsAtItsPlace) {
    // The line is the index of the new score in the table: 6 for the first place up to 11 for the
    // last, or -1 when the score does not get in. 3000 passes 5000, 4000 and the equal 3000, so it
    // lands at 6 + 3 = 9. 500 only ties with the last place and stays out.
    const struct {
        int score, line;
        const char* names[6];
        const char* scores[6];
    } cases[] = {
        {9000,
         6,
         {"Ada", "Ada", "Bo", "Cy", "Di", "Ed"},
         {"9000", " 5000", " 4000", " 3000", " 2000", " 1000"}},
        // A tie goes below; the new place keeps its old name until one is entered.
        {3000,
         9,
         {"Ada", "Bo", "Cy", "Di", "Di", "Ed"},
         {" 5000", " 4000", " 3000", "3000", " 2000", " 1000"}},
        {600,
         11,
         {"Ada", "Bo", "Cy", "Di", "Ed", "Fay"},
         {" 5000", " 4000", " 3000", " 2000", " 1000", "600"}},
        {500,
         -1,
         {"Ada", "Bo", "Cy", "Di", "Ed", "Fay"},
         {" 5000", " 4000", " 3000", " 2000", " 1000", " 500"}},
    };
    for (const auto& c : cases) {
        QStringList lines = kTable;
        // Must be asked before insert, which shifts the very lines the answer depends on.
        EXPECT_EQ(HighScoreFile::qualifies(lines, c.score), c.line >= 0) << c.score;
        EXPECT_EQ(HighScoreFile::insert(lines, c.score), c.line) << c.score;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(lines[i], QString::fromLatin1(c.names[i])) << c.score << " place " << i;
            // A new score is the bare number, such as "9000", while the scores it moves down keep
            // their leading blank.
            EXPECT_EQ(lines[i + 6], QString::fromLatin1(c.scores[i])) << c.score << " place " << i;
        }
        // The sixth place drops out when a score goes in, so the table does not grow and the empty
        // line stays at index 12.
        EXPECT_EQ(lines.size(), 13);
    }
    // An empty table holds zeros, and a tie does not qualify: 0 is refused and 1 is the lowest
    // score that gets in.
    EXPECT_FALSE(HighScoreFile::qualifies(HighScoreFile::defaultLines(), 0));
    EXPECT_TRUE(HighScoreFile::qualifies(HighScoreFile::defaultLines(), 1));
}

TEST(HighScoreFile, RoundTripsByteForByte) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    // The third score has no leading blank, two unnamed places have a name between them and a line
    // follows the table. A save that tidied up one of these would change the bytes.
    const QByteArray bytes =
        "Ada\r\n \r\nCy\r\n \r\n \r\n \r\n 900\r\n 0\r\n0\r\n 0\r\n 0\r\n 0\r\n\r\n"
        "kept\r\n";
    writeAll(path, bytes);
    // The second round starts from what save wrote, so the saved file must itself load without
    // repair.
    for (int round = 0; round < 2; ++round) {
        QStringList lines;
        ASSERT_EQ(HighScoreFile::load(path, lines), HighScoreFile::Load::Loaded);
        QString error;
        ASSERT_TRUE(HighScoreFile::save(path, lines, &error)) << error.toStdString();
        EXPECT_EQ(readAll(path), bytes);
    }
}

TEST(HighScoreFile, ReadsNamesWrittenInTheWindowsCodePage) {
    // A lone 0xE9 before a line end is not valid UTF-8, so the bytes have to be read as
    // windows-1252, where 0x93 and 0x94 are curly quotes. The literal is split after \x93 because
    // a hex escape swallows following hex digits, and the A of "Ace" is one.
    const QStringList lines = HighScoreFile::decode("Jos\xe9\r\n\x93"
                                                    "Ace\x94\r\n");
    // Two lines, not three: the last line break ends the second line and does not start an empty
    // one.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Jos\u00e9"), QStringLiteral("\u201cAce\u201d")}));
}

// A table keeps its file's encoding as long as every name fits in it; a name the old code
// page cannot hold turns the file into UTF-8 (never into "?").
TEST(HighScoreFile, ASavedTableKeepsItsFilesEncodingWhereEveryNameFits) {
    using E = HighScoreFile::Encoding;
    // Plain ASCII, so these bytes are the same in both encodings and only the names can tell the
    // two apart.
    const QByteArray rest = " 900\r\n 800\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n";
    const QByteArray names1252 = "C\xe9line\r\n\x93"
                                 "Ace\x94\r\n \r\n \r\n \r\n \r\n";
    // The same two names in UTF-8: the accented letter takes two bytes and each curly quote three,
    // where windows-1252 uses one.
    const QByteArray namesUtf8 = "C\xc3\xa9line\r\n\xe2\x80\x9c"
                                 "Ace\xe2\x80\x9d\r\n \r\n \r\n \r\n \r\n";
    const struct {
        const char* name;
        QByteArray file;
        // What load must report. A pure ASCII file counts as Utf8, since its bytes are valid UTF-8
        // as they stand.
        E encoding;
        const char* newName; // given to place 3 before saving; null: saved unchanged
        QByteArray saved;
    } cases[] = {
        {"windows-1252 unchanged", names1252 + rest, E::Windows1252, nullptr, names1252 + rest},
        {"utf-8 unchanged", namesUtf8 + rest, E::Utf8, nullptr, namesUtf8 + rest},
        {"ascii unchanged", "Ada\r\n \r\n \r\n \r\n \r\n \r\n" + rest, E::Utf8, nullptr,
         "Ada\r\n \r\n \r\n \r\n \r\n \r\n" + rest},
        {"windows-1252, a name that fits", names1252 + rest, E::Windows1252, "Zo\u00eb \u20ac",
         "C\xe9line\r\n\x93"
         "Ace\x94\r\nZo\xeb \x80\r\n \r\n \r\n \r\n" +
             rest},
        {"windows-1252, a name that does not fit", names1252 + rest, E::Windows1252, "\u0141ukasz",
         "C\xc3\xa9line\r\n\xe2\x80\x9c"
         "Ace\xe2\x80\x9d\r\n\xc5\x81ukasz\r\n \r\n \r\n \r\n" +
             rest},
        {"utf-8 stays utf-8", namesUtf8 + rest, E::Utf8, "Zo\u00eb",
         "C\xc3\xa9line\r\n\xe2\x80\x9c"
         "Ace\xe2\x80\x9d\r\nZo\xc3\xab\r\n \r\n \r\n \r\n" +
             rest},
        // The five bytes the code page leaves undefined come back as they were.
        {"undefined bytes", "\x81\x8d\x8f\x90\x9d\r\n \r\n \r\n \r\n \r\n \r\n" + rest,
         E::Windows1252, nullptr, "\x81\x8d\x8f\x90\x9d\r\n \r\n \r\n \r\n \r\n \r\n" + rest},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    for (const auto& c : cases) {
        writeAll(path, c.file);
        QStringList lines;
        // Starts as Utf8, so the Windows1252 cases pass only if load really sets it. The value is
        // then handed to save, which takes the encoding from its caller.
        E encoding = E::Utf8;
        ASSERT_EQ(HighScoreFile::load(path, lines, &encoding), HighScoreFile::Load::Loaded)
            << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
        if (c.newName)
            lines[2] = QString::fromUtf8(c.newName);
        ASSERT_TRUE(HighScoreFile::save(path, lines, nullptr, encoding)) << c.name;
        EXPECT_EQ(readAll(path), c.saved) << c.name;
    }
}

TEST(HighScoreFile, WithoutAFileTheDefaultTableIsWritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    // Filled beforehand because a missing file leaves the caller's list as it was; the dialog
    // relies on the same rule.
    QStringList lines = HighScoreFile::defaultLines();
    EXPECT_EQ(HighScoreFile::load(path, lines), HighScoreFile::Load::Missing);
    ASSERT_TRUE(HighScoreFile::save(path, lines, nullptr));
    EXPECT_EQ(readAll(path),
              QByteArray(" \r\n \r\n \r\n \r\n \r\n \r\n 0\r\n 0\r\n 0\r\n 0\r\n 0\r\n"
                         " 0\r\n\r\n"));
    QStringList again;
    EXPECT_EQ(HighScoreFile::load(path, again), HighScoreFile::Load::Loaded);
    EXPECT_EQ(again, lines);
}

TEST(HighScoreFile, ReadsAWellFormedTableAsItStands) {
    // The game never sorts the table: a file whose places are not in descending order
    // is no damage, and nothing in it moves or changes.
    const char* const cases[] = {
        "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\n 100\r\n 400\r\n 300\r\n 200\r\n 500\r\n 0\r\n\r\n",
        "Lo\r\nHi\r\n \r\n \r\n \r\n \r\n 10\r\n 500\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n",
        // Rising, written without the blanks, and with lines after the table.
        " \r\n \r\n \r\n \r\n \r\n Top\r\n0\r\n0\r\n0\r\n0\r\n0\r\n9000\r\n\r\nkept\r\n",
        // A score below zero reads as a number like any other.
        "Ada\r\nBo\r\n \r\n \r\n \r\n \r\n -5\r\n 700\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n",
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    for (const char* bytes : cases) {
        writeAll(path, QByteArray(bytes));
        QStringList lines;
        EXPECT_EQ(HighScoreFile::load(path, lines), HighScoreFile::Load::Loaded) << bytes;
        // Checks the order and the spelling in one go: a score written "0" must not come back as "
        // 0", and the line after the table must still be there.
        EXPECT_EQ(HighScoreFile::encode(lines), QByteArray(bytes)) << bytes;
    }
}

TEST(HighScoreFile, RepairsADamagedFileKeepingWhatReads) {
    // A place is a name and its score together. "abc" costs Bo his name as well, and a file cut
    // after three scores loses Di, Ed and Fay. A negative number still reads, so Ada and Cy keep
    // their names with a score of 0, while "?" blanks its place. 99999999999 does not fit an int
    // and counts as unreadable.
    const struct {
        const char* bytes;
        QStringList expected;
    } cases[] = {
        // A score of letters: that place is blanked.
        {"Ada\r\nBo\r\n \r\n \r\n \r\n \r\n 700\r\nabc\r\n 0\r\n 0\r\n 0\r\n 0\r\n\r\n",
         table({"Ada", " ", " ", " ", " ", " "}, {700, 0, 0, 0, 0, 0})},
        // Cut short after three scores.
        {"Ada\r\nBo\r\nCy\r\nDi\r\nEd\r\nFay\r\n 900\r\n 800\r\n 100\r\n",
         table({"Ada", "Bo", "Cy", " ", " ", " "}, {900, 800, 100, 0, 0, 0})},
        // The places that read stay where they are, in the file's order and spelling.
        {"Lo\r\nBad\r\nHi\r\n \r\n \r\n \r\n 10\r\n x\r\n0500\r\n 0\r\n 0\r\n 0\r\n\r\n",
         QStringList({"Lo", " ", "Hi", " ", " ", " ", " 10", " 0", "0500", " 0", " 0", " 0", ""})},
        // A repaired table holds no score below zero.
        {"Ada\r\nBo\r\nCy\r\n \r\n \r\n \r\n -50\r\n?\r\n -2147483648\r\n 0\r\n 0\r\n 0\r\n\r\n",
         table({"Ada", " ", "Cy", " ", " ", " "}, {0, 0, 0, 0, 0, 0})},
        // What follows the table is kept.
        {"Ada\r\n \r\n \r\n \r\n \r\n \r\n 900\r\n 0\r\n 0\r\n 0\r\n 0\r\n 99999999999\r\n\r\n"
         "kept\r\n",
         QStringList(
             {"Ada", " ", " ", " ", " ", " ", " 900", " 0", " 0", " 0", " 0", " 0", "", "kept"})},
        // Something else entirely.
        {"\x89PNG\r\n\x1a\n", HighScoreFile::defaultLines()},
        {"", HighScoreFile::defaultLines()},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    for (const auto& c : cases) {
        // The bytes are taken up to the first NUL, so a case cannot contain one. The empty case
        // still creates a file, which is why it is Repaired and not Missing.
        writeAll(path, QByteArray(c.bytes));
        QStringList lines;
        EXPECT_EQ(HighScoreFile::load(path, lines), HighScoreFile::Load::Repaired) << c.bytes;
        EXPECT_EQ(lines, c.expected) << c.bytes;
        // The repaired table reads back as it is.
        ASSERT_TRUE(HighScoreFile::save(path, lines, nullptr));
        QStringList again;
        // If the saved repair did not load cleanly, the dialog would report damage again at the
        // next showing.
        EXPECT_EQ(HighScoreFile::load(path, again), HighScoreFile::Load::Loaded) << c.bytes;
        EXPECT_EQ(again, lines) << c.bytes;
    }
}

TEST(HighScoreFile, SavingNeverWritesIntoTheOldFile) {
    // The new table goes into a new file that replaces the old one by name, so the old
    // file's contents are never cut short: a second name of the old file still reads it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    const QString second = folder.filePath(QStringLiteral("old.dat"));
    writeAll(path, HighScoreFile::encode(HighScoreFile::defaultLines()));
    // A hard link: both names lead to the same contents, so writing in place would show up under
    // old.dat too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
              0);
    ASSERT_TRUE(HighScoreFile::save(path, kTable, nullptr));
    EXPECT_EQ(readAll(path), HighScoreFile::encode(kTable));
    EXPECT_EQ(readAll(second), HighScoreFile::encode(HighScoreFile::defaultLines()));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("avhigh.dat"), QStringLiteral("old.dat")}));
}

TEST(HighScoreFile, AFailedSaveKeepsTheOldFileAndSaysSo) {
    QTemporaryDir folder;
    // The name is taken by a folder, so the new file cannot replace it.
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    // Creates avhigh.dat itself as a folder with another one inside, so it is not empty either.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    QString error;
    EXPECT_FALSE(HighScoreFile::save(path, kTable, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // QDir::Files leaves out the folder named avhigh.dat, so nothing at all may be listed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList())
        << "no temporary file is left behind";
}

TEST(HighScoreFile, AReadOnlyFileIsKeptAndKeepsItsMode) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("avhigh.dat"));
    ASSERT_TRUE(HighScoreFile::save(path, kTable, nullptr));
    // The folder stays writable, so replacing the file by name would still be possible; the
    // refusal has to come from the mode of the old file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QString error;
    // An empty list is passed so that a save which went through would leave other bytes than
    // before.
    EXPECT_FALSE(HighScoreFile::save(path, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // A writable file keeps the mode it had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(HighScoreFile::save(path, kTable, nullptr));
    // QFile::permissions also reports flags for the current user, which would upset a plain
    // comparison; the mask leaves the owner, group and other bits.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner);
}
