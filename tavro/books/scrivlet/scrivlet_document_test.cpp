/*
 * Checks the document code at two levels: through real files in a temporary folder, by loading,
 * saving and comparing the bytes on disk, and directly on byte arrays and line lists for decoding,
 * encoding and line matching. Most checks are tables of cases run in a loop, and the file tests
 * reuse one path, so each case writes its input before it loads. A round trip must hand the loaded
 * format, and where mixed line ends matter also the loaded layout, back to the save. Expected
 * bytes include the one line break that each save adds.
 */
#include "books/scrivlet/scrivlet_document.h"

#include "testing/test_support.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace books;
using testing_support::TempFolders;

namespace {

// The order of the members matters: `path` is initialized from `dirs`, so `dirs` has to be
// declared first. GoogleTest builds a new fixture for each test, so nothing set here carries over
// from one test to the next.
struct DocumentFile : ::testing::Test {
    TempFolders dirs;
    QString path = dirs.program(QStringLiteral("letter.txt"));
};

} // namespace

// The limit is inclusive: 40000 bytes load and 40001 do not. The larger sizes also show that a
// refused file leaves the document's text empty.
TEST_F(DocumentFile, TheLimitIsFortyThousandBytes) {
    const struct {
        qsizetype size;
        LoadProblem problem;
    } cases[] = {{0, LoadProblem::None},
                 {40000, LoadProblem::None},
                 {40001, LoadProblem::TooLarge},
                 {1000000, LoadProblem::TooLarge}};
    for (const auto& c : cases) {
        // The filler is ASCII without line breaks, so one byte becomes one QChar and the text's
        // size can be compared with the file's.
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
    // Only the bare file name is looked for, because the message shows the path with native
    // separators and its folder part differs from run to run.
    EXPECT_TRUE(r.error.contains(QStringLiteral("none.txt")));
}

// Each kind of file comes back as the same kind, with the one line break a save adds.
TEST_F(DocumentFile, ASaveKeepsTheFilesEncodingAndLineEnds) {
    // The literals with \xA0 are split before the "b" because a hex escape takes in every hex
    // digit that follows, and "b" is one. The formats give two values and leave byteOrderMark at
    // false.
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
        // No layout is passed, so no line counts as unchanged and each gets the format's usual
        // end. For "one\ntwo\n" the text splits into "one", "two" and an empty last line; all
        // three end in LF, which gives "one\ntwo\n\n".
        const auto saved = saveDocument(path, r.document.text, r.document.format);
        ASSERT_TRUE(saved.ok()) << c.name;
        EXPECT_FALSE(saved->changedToUtf8) << c.name;
        EXPECT_EQ(TempFolders::read(path), c.saved) << c.name;
    }
}

// The arrow has no place in Windows-1252, while the accented letters do. One such character is
// enough to move the whole text to UTF-8, so the accents are expected as UTF-8 bytes too.
TEST_F(DocumentFile, ACharacterWindows1252CannotHoldSavesAsUtf8NeverAsAQuestionMark) {
    const DocumentFormat ansi{TextEncoding::Windows1252, LineEnds::CrLf};
    const auto saved = saveDocument(path, QString::fromUtf8("Café → Zürich"), ansi);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved->changedToUtf8);
    EXPECT_EQ(saved->format.encoding, TextEncoding::Utf8);
    EXPECT_EQ(TempFolders::read(path), QString::fromUtf8("Café → Zürich\r\n").toUtf8());
    // Read again, it is the same text.
    EXPECT_EQ(loadDocument(path).document.text, QString::fromUtf8("Café → Zürich\r\n"));
}

// The added break becomes part of the text on the next load. Round one writes "Dear Sir\r\n";
// round two splits that into "Dear Sir" and an empty line, ends both, and so writes "Dear
// Sir\r\n\r\n".
TEST_F(DocumentFile, SavingAndOpeningAgainAddsOneLineBreakEachTime) {
    QString text = QStringLiteral("Dear Sir");
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(saveDocument(path, text, {}).ok());
        text = loadDocument(path).document.text;
    }
    EXPECT_EQ(text, QStringLiteral("Dear Sir\r\n\r\n"));
}

// The folder "gone" is never created here, so the write has to fail, and the reason must reach the
// caller through the result.
TEST_F(DocumentFile, ASaveIntoAMissingFolderFails) {
    const auto saved =
        saveDocument(dirs.program(QStringLiteral("gone/letter.txt")), QStringLiteral("x"), {});
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().isEmpty());
}

namespace {

// Reads a fixture from the folder that the TAVRO_SCRIVLET_TESTDATA macro names; the macro must be
// a string literal, since it is joined to "/" at compile time. A file that cannot be opened yields
// a recognizable text, so the comparison fails with a readable cause.
QByteArray golden(const char* name) {
    QFile f(QStringLiteral(TAVRO_SCRIVLET_TESTDATA "/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing fixture");
}

} // namespace

// A file saved unchanged comes back byte for byte, with the one line break every save adds:
// its byte-order mark, and every line end as it was, in the file's usual end for the new
// break. An edit gives the lines typed or changed the usual end and leaves the others alone.
TEST_F(DocumentFile, EveryByteTheUserDidNotTouchStays) {
    // An edit sees the text after loading, where each break is CR LF whatever the fixture holds,
    // so its search strings use CR LF as well. A null edit makes an empty std::function, which
    // tests as false and leaves the text alone.
    const struct {
        const char* fixture;
        std::function<QString(QString)> edit; // on the text as the editor holds it
        const char* expected;
    } cases[] = {
        {"bom.txt", nullptr, "bom.saved.txt"},
        {"mixed.txt", nullptr, "mixed.saved.txt"},
        {"cr.txt", nullptr, "cr.saved.txt"},
        {"mixed.txt",
         [](QString t) {
             return t.replace(QStringLiteral("May\r\npaid"),
                              QStringLiteral("May\r\nJune\r\npaid twice"));
         },
         "mixed.edited.txt"},
        {"bom-lf.txt", [](QString t) { return t + QStringLiteral("four"); }, "bom-lf.edited.txt"},
    };
    for (const auto& c : cases) {
        TempFolders::write(path, golden(c.fixture));
        const LoadResult r = loadDocument(path);
        ASSERT_EQ(r.problem, LoadProblem::None) << c.fixture;
        const QString text = c.edit ? c.edit(r.document.text) : r.document.text;
        // The layout from the load is what lets unchanged lines keep their own ends; without it a
        // mixed file would come out with one kind of end throughout.
        const auto saved = saveDocument(path, text, r.document.format, r.document.layout);
        ASSERT_TRUE(saved.ok()) << c.fixture;
        EXPECT_EQ(TempFolders::read(path), golden(c.expected)) << c.fixture;
        // What the save wrote is the layout of the next one: unchanged, the file only grows by
        // the one line break.
        const auto again = saveDocument(path, text, saved->format, saved->layout);
        ASSERT_TRUE(again.ok()) << c.fixture;
        // The second save gets the same `text`, not the file read back, so the expected bytes are
        // the same fixture and not one break longer.
        EXPECT_EQ(TempFolders::read(path), golden(c.expected)) << c.fixture;
    }
}

TEST(DocumentLines, TheFilesUsualEndAndTheMark) {
    const struct {
        QByteArray bytes;
        LineEnds usual;
        bool mark;
        TextEncoding encoding;
    } cases[] = {
        {"a\r\nb\nc\r\n", LineEnds::CrLf, false, TextEncoding::Utf8},
        {"a\nb\nc\r\n", LineEnds::Lf, false, TextEncoding::Utf8},
        {"a\rb\rc\n", LineEnds::Cr, false, TextEncoding::Utf8},
        {"a\r\nb\nc\r", LineEnds::CrLf, false, TextEncoding::Utf8}, // a tie: CR LF
        {"no break", LineEnds::CrLf, false, TextEncoding::Utf8},
        {"\xEF\xBB\xBF"
         "a\n",
         LineEnds::Lf, true, TextEncoding::Utf8},
        // Not UTF-8 after all: the three bytes are Windows-1252 text like the rest.
        {"\xEF\xBB\xBF"
         "caf\xE9",
         LineEnds::CrLf, false, TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        const LoadedDocument doc = decodeDocument(c.bytes);
        EXPECT_EQ(doc.format.lineEnds, c.usual) << c.bytes.toStdString();
        EXPECT_EQ(doc.format.byteOrderMark, c.mark) << c.bytes.toStdString();
        EXPECT_EQ(doc.format.encoding, c.encoding) << c.bytes.toStdString();
        // The text's last line has the end None in the layout, and encoding replaces that with the
        // usual end. The result is therefore the input plus exactly one break, with any byte-order
        // mark written again in front.
        EXPECT_EQ(encodeDocument(doc.text, doc.format, nullptr, doc.layout),
                  c.bytes + (c.usual == LineEnds::Lf   ? "\n"
                             : c.usual == LineEnds::Cr ? "\r"
                                                       : "\r\n"))
            << c.bytes.toStdString();
    }
    // The mark is the file's, not a character of the text.
    EXPECT_EQ(decodeDocument("\xEF\xBB\xBF"
                             "x")
                  .text,
              QStringLiteral("x"));
}

// The result has one entry per line of `now`, so an empty `now` gives an empty list. In the case
// {"a","b","c"} to {"b","x","c"}, the common tail takes "c" and the comparison of the middle pairs
// "b" with index 0 and leaves "x" at -1.
TEST(DocumentLines, UnchangedLinesAreMatchedInOrder) {
    const struct {
        QStringList before, now;
        QList<qsizetype> match;
    } cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
        {{"a", "b", "c"}, {"a", "x", "b", "c"}, {0, -1, 1, 2}},
        {{"a", "b", "c"}, {"a", "c"}, {0, 2}},
        {{"a", "b", "c"}, {"a", "B", "c"}, {0, -1, 2}},
        {{"a", "b", "c", "d"}, {"x", "b", "y", "d", "z"}, {-1, 1, -1, 3, -1}},
        {{"a", "b", "c"}, {"b", "x", "c"}, {1, -1, 2}},
        {{}, {"a"}, {-1}},
        {{"a"}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchLines(c.before, c.now), c.match) << c.before.join(u',').toStdString();

    // Edits far apart in a long document: every untouched line is still found.
    QStringList before, now;
    // Each text occurs 160 times, so equal text alone does not say which line is which; the order
    // has to settle it.
    for (int i = 0; i < 8000; ++i)
        before.append(QString::number(i % 50));
    now = before;
    now[10] = QStringLiteral("changed");
    // The edits enclose a middle of almost 7000 lines but count as three: one line removed and one
    // added at 10, one added at 7000. That stays far below the limit of 2000 at which matchLines
    // gives up on the middle.
    now.insert(7000, QStringLiteral("typed"));
    const QList<qsizetype> match = matchLines(before, now);
    qsizetype unmatched = 0;
    for (qsizetype i = 0; i < match.size(); ++i) {
        unmatched += match[i] < 0;
        if (match[i] >= 0) {
            EXPECT_EQ(before[match[i]], now[i]);
        }
    }
    // Exactly the changed and the typed line may lack a partner.
    EXPECT_EQ(unmatched, 2);
}

TEST(DocumentBox, TheBoxHoldsLfAndTheDocumentCrLf) {
    // CR LF has to be replaced before a lone CR; in the other order "\r\n" would turn into two
    // line breaks in the box.
    EXPECT_EQ(toBoxText(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(fromBoxText(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
}
