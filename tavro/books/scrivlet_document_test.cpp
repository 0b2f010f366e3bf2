/*
 * Checks loading, saving and line-break conversion of the editor's documents. The file tests share
 * a fixture that gives each one a path in temporary folders; they write bytes or save text there
 * and compare what comes back, as text or byte for byte. The conversion between text box and
 * document is tested without a file.
 */
#include "books/scrivlet_document.h"

#include "testing/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace books;
using testing_support::TempFolders;

namespace {

// dirs must stay declared before path, because members are initialised in that order and path is
// built from dirs.
struct DocumentFile : ::testing::Test {
    TempFolders dirs;
    QString path = dirs.program(QStringLiteral("letter.txt"));
};

} // namespace

TEST_F(DocumentFile, TheLimitIsFortyThousandBytes) {
    const struct {
        qsizetype size;
        LoadProblem problem;
    } cases[] = {{0, LoadProblem::None},
                 {40000, LoadProblem::None},
                 {40001, LoadProblem::TooLarge},
                 {1000000, LoadProblem::TooLarge}};
    // The content is one-byte characters without line breaks, so a loaded text has as many
    // characters as the file has bytes. The sizes 40,000 and 40,001 sit on either side of the
    // limit.
    for (const auto& c : cases) {
        TempFolders::write(path, QByteArray(c.size, 'x'));
        const LoadResult r = loadDocument(path);
        EXPECT_EQ(r.problem, c.problem) << c.size;
        if (c.problem == LoadProblem::None)
            EXPECT_EQ(r.document.text.size(), c.size);
        else
            EXPECT_TRUE(r.document.text.isEmpty());
    }
}

TEST_F(DocumentFile, AMissingFileIsUnreadableAndSaysWhich) {
    const LoadResult r = loadDocument(dirs.program(QStringLiteral("none.txt")));
    EXPECT_EQ(r.problem, LoadProblem::Unreadable);
    EXPECT_TRUE(r.error.contains(QStringLiteral("none.txt")));
}

// Each kind of file comes back as the same kind, with the one line break a save adds.
TEST_F(DocumentFile, ASaveKeepsTheFilesEncodingAndLineEnds) {
    // Each row gives the bytes on disk, the text after loading, the detected format and the bytes
    // after saving. The last row splits its literals because a "b" right after \xA0 would be read
    // as part of the hex escape.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text; // as the editor holds it
        DocumentFormat format;
        QByteArray saved;
    } cases[] = {
        {"windows-1252 accents",
         QByteArray("Caf\xE9 \x80 5\r\nZ\xFCrich"),
         QString::fromUtf8("Café € 5\r\nZürich"),
         {TextEncoding::Windows1252, LineEnds::CrLf},
         QByteArray("Caf\xE9 \x80 5\r\nZ\xFCrich\r\n")},
        {"utf-8",
         QByteArray("Caf\xC3\xA9\r\n"),
         QString::fromUtf8("Café\r\n"),
         {TextEncoding::Utf8, LineEnds::CrLf},
         QByteArray("Caf\xC3\xA9\r\n\r\n")},
        {"bare LF",
         QByteArray("one\ntwo\n"),
         QStringLiteral("one\r\ntwo\r\n"),
         {TextEncoding::Utf8, LineEnds::Lf},
         QByteArray("one\ntwo\n\n")},
        {"no line break",
         QByteArray("word"),
         QStringLiteral("word"),
         {TextEncoding::Utf8, LineEnds::CrLf},
         QByteArray("word\r\n")},
        {"no-break space kept",
         QByteArray("a\xA0"
                    "b"),
         QString::fromUtf8("a\u00A0b"),
         {TextEncoding::Windows1252, LineEnds::CrLf},
         QByteArray("a\xA0"
                    "b\r\n")},
    };
    for (const auto& c : cases) {
        TempFolders::write(path, c.bytes);
        const LoadResult r = loadDocument(path);
        ASSERT_EQ(r.problem, LoadProblem::None) << c.name;
        EXPECT_EQ(r.document.text, c.text) << c.name;
        EXPECT_EQ(r.document.format, c.format) << c.name;
        // The format found on load is passed back unchanged; a default one would write the
        // Windows-1252 rows as UTF-8 and the LF row with CR LF.
        const auto saved = saveDocument(path, r.document.text, r.document.format);
        ASSERT_TRUE(saved.ok()) << c.name;
        EXPECT_FALSE(saved->changedToUtf8) << c.name;
        EXPECT_EQ(TempFolders::read(path), c.saved) << c.name;
    }
}

TEST_F(DocumentFile, ACharacterWindows1252CannotHoldSavesAsUtf8NeverAsAQuestionMark) {
    const DocumentFormat ansi{TextEncoding::Windows1252, LineEnds::CrLf};
    // The accented letters fit in Windows-1252 and the arrow does not, so this one character moves
    // the whole file to UTF-8.
    const auto saved = saveDocument(path, QString::fromUtf8("Café → Zürich"), ansi);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved->changedToUtf8);
    EXPECT_EQ(saved->format.encoding, TextEncoding::Utf8);
    EXPECT_EQ(TempFolders::read(path), QString::fromUtf8("Café → Zürich\r\n").toUtf8());
    // Read again, it is the same text.
    EXPECT_EQ(loadDocument(path).document.text, QString::fromUtf8("Café → Zürich\r\n"));
}

TEST_F(DocumentFile, SavingAndOpeningAgainAddsOneLineBreakEachTime) {
    QString text = QStringLiteral("Dear Sir");
    // Round 1 reads back "Dear Sir" with one CR LF; round 2 saves that break as part of the text
    // and adds a second.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(saveDocument(path, text, {}).ok());
        text = loadDocument(path).document.text;
    }
    EXPECT_EQ(text, QStringLiteral("Dear Sir\r\n\r\n"));
}

TEST_F(DocumentFile, ASaveIntoAMissingFolderFails) {
    const auto saved =
        saveDocument(dirs.program(QStringLiteral("gone/letter.txt")), QStringLiteral("x"), {});
    // The folder "gone" is not created here, so the write has nowhere to go, and the reason must
    // reach the caller.
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().isEmpty());
}

TEST(DocumentBox, TheBoxHoldsLfAndTheDocumentCrLf) {
    // The CR LF pair, the lone CR and the lone LF each become one LF, so the pair does not count
    // as two breaks.
    EXPECT_EQ(toBoxText(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(fromBoxText(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
}
