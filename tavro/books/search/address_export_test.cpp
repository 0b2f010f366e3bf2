/*
 * Checks the export at three levels: the pure separator and line helpers, exportBooks on address
 * books in temporary folders, and the menu command with its dialogs replaced. The Export fixture
 * holds the books and the target path, and its helpers run an export, read the file back from disk
 * and cut it into lines. ExportCommand builds on that with queues that answer the save dialog and
 * the separator prompt, and answers to the questions keyed by box title. It records the offered
 * names, shown boxes and status texts, so a test can compare the whole course of a command. The
 * chooser and the prompt are set outside the fixture, so each test has to install and restore
 * them.
 */
#include "books/entries/book_walk.h"
#include "books/entries/walk_test_fixture.h"
#include "books/import/import_source.h"
#include "books/search/address_export.h"
#include "core/job_table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using books_testing::companyOnly;
using books_testing::person;
using books_testing::SharedState;
using books_testing::WalkBooks;
using testing_support::TempFolders;

// Quoting depends on the separator in use: "Smith, Jones & Co" is quoted under a comma and plain
// under a tab. A longer separator has to occur whole, so with "::" the value "a::b" is quoted and
// "a:b" is not. Empty values still take their column: three of them give two commas.
TEST(ExportLine, QuotesOnlyTheValuesThatNeedIt) {
    struct Case {
        QStringList values;
        const char* separator;
        const char* line;
    } cases[] = {
        {{"Mr.", "John", "Smith"}, ",", "Mr.,John,Smith"},
        {{"Smith, Jones & Co", "x"}, ",", "\"Smith, Jones & Co\",x"},
        {{"Smith, Jones & Co", "x"}, "\t", "Smith, Jones & Co\tx"},
        {{"The \"Big\" One", ""}, "\t", "\"The \"\"Big\"\" One\"\t"},
        {{"two\r\nlines", "a\nb"}, ";", "\"two\r\nlines\";\"a\nb\""},
        {{"a::b", "a:b"}, "::", "\"a::b\"::a:b"},
        {{"", "", ""}, ",", ",,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::exportLine(c.values, QString::fromLatin1(c.separator)),
                  QString::fromLatin1(c.line))
            << c.line;
}

// An empty result means the separator can be used. A double quote is refused anywhere in it, even
// inside a"b, because that character already marks quoted values; several characters such as ||
// are allowed.
TEST(ExportSeparator, ADoubleQuoteIsRefused) {
    EXPECT_EQ(books::separatorProblem(QStringLiteral(",")), QString());
    EXPECT_EQ(books::separatorProblem(QStringLiteral("\t")), QString());
    EXPECT_EQ(books::separatorProblem(QStringLiteral("||")), QString());
    EXPECT_NE(books::separatorProblem(QStringLiteral("\"")), QString());
    EXPECT_NE(books::separatorProblem(QStringLiteral("a\"b")), QString());
}

class Export : public ::testing::Test {
protected:
    // Has to stay above `out`, whose initializer reads b.temp: members are initialised in the
    // order of their declaration.
    WalkBooks b;
    QString out = b.temp.program(QStringLiteral("out.txt"));

    // Returns the bytes found on disk, not what exportBooks reports. A failed export is recorded
    // but does not stop the test, so the caller then gets whatever the path holds.
    QByteArray run(QList<int> inBooks, const QString& separator) {
        const auto exported = books::exportBooks(b.store, b.state.folders.program,
                                                 books::ExportRequest{out, inBooks, separator});
        EXPECT_TRUE(exported.ok()) << exported.error().toStdString();
        return TempFolders::read(out);
    }
    // Splits at every LF, so "a\r\nb\r\n" gives "a\r", "b\r" and an empty last piece, which is
    // dropped. A quoted value with a line break would be cut in two: use this only for entries
    // without one.
    QList<QByteArray> lines(const QByteArray& bytes) {
        QList<QByteArray> l = bytes.split('\n');
        EXPECT_TRUE(l.takeLast().isEmpty()); // the last line ends too
        for (QByteArray& line : l) {
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
        }
        return l;
    }
};

TEST_F(Export, AnEmptyBookGivesTheHeaderOnly) {
    // Under a tab the commas in "City, State, Postal Code" need no quotes. The full comparison
    // also pins the column order and the CR LF after the only line.
    EXPECT_EQ(run({1}, QStringLiteral("\t")),
              "Title\tFirst Name\tLast Name\tTitle\tCompany Name\tStreet Address\tCity, State, "
              "Postal Code\tCountry\tPhone Number\tWork Number\tFax Number\tNote\tClass\t"
              "Salutation\r\n");
    // With a comma the header's own comma is quoted, so it keeps its 14 columns.
    EXPECT_TRUE(run({1}, QStringLiteral(",")).contains(",\"City, State, Postal Code\","));
}

TEST_F(Export, BothBooksInOrderLettersThenTheRestNamesWithoutRegardToCase) {
    // Adams is added first but expected last, since book 2 follows the whole of book 1. Comparing
    // by character code would put DIXON before Dale ('I' is below 'a') and de Vries after both;
    // the expected order is Dale, de Vries, DIXON. 1st belongs to no letter and so follows Zorn.
    b.add(2, person(QStringLiteral("Adams"), QStringLiteral("Al")));
    b.add(1, person(QStringLiteral("DIXON"), QStringLiteral("Dan")));
    b.add(1, person(QStringLiteral("de Vries"), QStringLiteral("Dirk")));
    b.add(1, person(QStringLiteral("Dale"), QStringLiteral("Dot")));
    b.add(1, person(QStringLiteral("1st"), QStringLiteral("Ida")));
    b.add(1, person(QStringLiteral("Zorn"), QStringLiteral("Zoe")));
    // Both are set to known values before the snapshot, so that the comparison at the end shows
    // whether walking books 1 and 2 disturbed the state the rest of the program uses.
    b.state.CurrentBook = books::WhitePages;
    b.state.SavedBook = 1;
    const SharedState before = SharedState::of(b.state);
    QStringList lastNames;
    // mid(1) skips the header, and index 2 is the Last Name column.
    for (const QByteArray& line : lines(run({1, 2}, QStringLiteral("\t"))).mid(1))
        lastNames.append(QString::fromUtf8(line.split('\t').at(2)));
    EXPECT_EQ(lastNames, (QStringList{QStringLiteral("Dale"), QStringLiteral("de Vries"),
                                      QStringLiteral("DIXON"), QStringLiteral("Zorn"),
                                      QStringLiteral("1st"), QStringLiteral("Adams")}));
    EXPECT_EQ(SharedState::of(b.state), before);
}

TEST_F(Export, ValuesTrimmedCompanyOnlyColumnsEmptyUtf8) {
    // Ø lies outside A to Z, so this entry is expected after Acme Tools although it is added
    // first.
    books::Entry e = person(QStringLiteral("Ørsted"), QStringLiteral("  Hans  "));
    e.Note = QStringLiteral("  likes tea  ");
    b.add(1, e);
    b.add(1, companyOnly(QStringLiteral("Acme Tools")));
    const QList<QByteArray> l = lines(run({1}, QStringLiteral("\t")));
    ASSERT_EQ(l.size(), 3);
    // Four tabs before the company and nine after it make 13, the number that 14 columns need.
    // Even the Class column is empty here, while the person below has Business in it.
    EXPECT_EQ(l.at(1), QByteArray("\t\t\t\tAcme Tools\t\t\t\t\t\t\t\t\t"));
    EXPECT_EQ(l.at(2), QByteArray("\tHans\tØrsted\t\t\t\t\t\t\t\t\tlikes tea\tBusiness\t"));
}

TEST_F(Export, ReadBackByTheCsvReaderToTheSameFields) {
    // Each separator puts different values to the test: the comma forces quotes around Jones's
    // company and city, the tab around Ørsted's company. The note holds double quotes and so is
    // quoted under both.
    books::Entry tricky =
        person(QStringLiteral("Jones"), QStringLiteral("Ann"), QStringLiteral("Smith, Jones & Co"));
    tricky.Note = QStringLiteral("says \"hi\", often");
    tricky.Street2 = QStringLiteral("Springfield, IL 62704");
    tricky.Phone = QStringLiteral("(555) 444-1234");
    b.add(1, tricky);
    b.add(2,
          person(QStringLiteral("Ørsted"), QStringLiteral("Hans"), QStringLiteral("Ørsted\tA/S")));
    // In the order of the header: Street2 comes out at index 6, the city column, and the phone at
    // index 8.
    const QStringList jones = {"",
                               "Ann",
                               "Jones",
                               "",
                               "Smith, Jones & Co",
                               "",
                               "Springfield, IL 62704",
                               "",
                               "(555) 444-1234",
                               "",
                               "",
                               "says \"hi\", often",
                               "Business",
                               ""};
    const QStringList orsted = {"", "Hans", "Ørsted", "", "Ørsted\tA/S", "", "", "",
                                "", "",     "",       "", "Business",    ""};
    // The second pass exports over the file of the first, so it also covers replacing an existing
    // export.
    for (const char separator : {',', '\t'}) {
        run({1, 2}, QString(QChar::fromLatin1(separator)));
        auto reader = books::DelimitedReader::open(out, separator);
        ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
        QList<QStringList> records;
        books::SourceRecord record;
        while ((*reader)->next(record)) {
            EXPECT_TRUE(record.problem.isEmpty()) << record.problem.toStdString();
            records.append(record.fields);
        }
        // Three records are the header and one entry from each book. The check is fatal because
        // the lines below index into the list.
        ASSERT_EQ(records.size(), 3) << separator;
        EXPECT_EQ(records.at(0), books::exportHeader());
        EXPECT_EQ(records.at(1), jones) << separator;
        EXPECT_EQ(records.at(2), orsted) << separator;
    }
}

TEST_F(Export, AnUnreadableLetterFileStopsTheExportAndKeepsTheOldFile) {
    b.add(1, person(QStringLiteral("Adams"), QStringLiteral("Al")));
    TempFolders::write(out, "old export\r\n");
    // A folder of that name cannot be read as a file, whatever rights the user has. Letters count
    // from A as 0, so 12 is M; Adams comes earlier in the walk, and the failure arrives after
    // there was something to export.
    QDir().mkpath(b.letterFile(12, 1)); // a folder where MNAMES.DAT belongs
    const auto exported = books::exportBooks(b.store, b.state.folders.program,
                                             books::ExportRequest{out, {1}, QStringLiteral(",")});
    ASSERT_FALSE(exported.ok());
    EXPECT_TRUE(exported.error().contains(QStringLiteral("MNAMES.DAT")))
        << exported.error().toStdString();
    EXPECT_EQ(TempFolders::read(out), QByteArray("old export\r\n"));
}

TEST_F(Export, AFileThatCannotBeWrittenIsReported) {
    // The parent folder does not exist, so no file can be created there; the message still has to
    // name the target.
    const QString nowhere = b.temp.program(QStringLiteral("no such folder/out.txt"));
    const auto exported = books::exportBooks(
        b.store, b.state.folders.program, books::ExportRequest{nowhere, {1}, QStringLiteral(",")});
    ASSERT_FALSE(exported.ok());
    EXPECT_TRUE(exported.error().contains(QStringLiteral("out.txt")))
        << exported.error().toStdString();
}

// The menu command: the save dialog, the questions, the prompt.
class ExportCommand : public Export {
protected:
    // Tests set its `answer` to reply to the questions and read the requests back from `shown`.
    testing_support::MessageBoxes boxes;
    QStringList chosen;  // what the save dialog returns, in turn
    QStringList offered; // the names it opened with
    QStringList typed;   // what the separator prompt returns, in turn (a null text cancels)
    QStringList statuses;

    // An exhausted queue returns a null string, which both hooks treat as a cancel. A command that
    // asks more often than the test expects therefore ends instead of asking forever. The books
    // get one entry each, so the output shows whether one book or both were written.
    void SetUp() override {
        books::setExportFileChooser([this](QWidget*, const QString& last) {
            offered.append(last);
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        books::setSeparatorPrompt([this](QWidget*, const QString& def) {
            // The prompt has to open with a separator already proposed.
            EXPECT_EQ(def.isEmpty(), false);
            return typed.isEmpty() ? QString() : typed.takeFirst();
        });
        b.add(1, person(QStringLiteral("Jones"), QStringLiteral("Ann"),
                        QStringLiteral("Smith, Jones & Co")));
        b.add(2, person(QStringLiteral("White"), QStringLiteral("Will")));
    }
    // Both lambdas hold `this`; left installed, they would point to a destroyed fixture in the
    // next test. An empty function brings the default back.
    void TearDown() override {
        books::setExportFileChooser({});
        books::setSeparatorPrompt({});
    }
    // Answers to the questions, by title.
    void answer(std::map<QString, platform::Answer> answers) {
        // The map is copied into the lambda, which is called after this method has returned. A
        // title without an entry is answered with Ok.
        boxes.answer = [answers](const platform::MessageBoxRequest& r) {
            const auto found = answers.find(r.title);
            return found != answers.end() ? found->second : platform::Answer::Ok;
        };
    }
    void exportNow() {
        // The empty yield takes the place of the message loop, so no events are handled during the
        // export.
        books::ExportAddressBooks(
            b.state, b.store,
            books::ExportWiring{[this](const QString& s) { statuses.append(s); }, [] {}, 0,
                                nullptr});
    }
    // Titles in the order shown: comparing the whole list also proves that no further question was
    // asked.
    QStringList titles() const {
        QStringList t;
        for (const auto& r : boxes.shown)
            t.append(r.title);
        return t;
    }
};

// No to "File Exists" opens the dialog again with the refused name. new.txt does not exist, so
// that question is not repeated. No to "Export Addressbook" keeps to the current book, and Yes to
// "Export" takes the tab without a prompt.
TEST_F(ExportCommand, NoToOverwriteAsksAgainThenANewFileIsWritten) {
    TempFolders::write(out, "old export\r\n");
    const QString other = b.temp.program(QStringLiteral("new.txt"));
    chosen = {out, other};
    answer({{QStringLiteral("File Exists"), platform::Answer::No},
            {QStringLiteral("Export Addressbook"), platform::Answer::No},
            {QStringLiteral("Export"), platform::Answer::Yes}});
    exportNow();
    EXPECT_EQ(offered, (QStringList{QString(), out}));
    EXPECT_EQ(TempFolders::read(out), QByteArray("old export\r\n"));
    const QByteArray written = TempFolders::read(other);
    EXPECT_TRUE(written.contains("Jones\t\tSmith, Jones & Co"));
    EXPECT_FALSE(written.contains("White")); // the current book only
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Exporting..."), QStringLiteral("Tavelin")}));
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("File Exists"), QStringLiteral("Export Addressbook"),
                           QStringLiteral("Export")}));
}

TEST_F(ExportCommand, YesToOverwriteThenACancelledPromptLeavesTheOldFile) {
    TempFolders::write(out, "old export\r\n");
    chosen = {out};
    // A null text is the cancel. It comes after the overwrite was agreed to, so agreeing alone
    // must not touch the old file.
    typed = {QString()};
    answer({{QStringLiteral("File Exists"), platform::Answer::Yes},
            {QStringLiteral("Export Addressbook"), platform::Answer::Yes},
            {QStringLiteral("Export"), platform::Answer::No}});
    exportNow();
    EXPECT_EQ(TempFolders::read(out), QByteArray("old export\r\n"));
    // No status appears because the export itself has not begun while questions are still open.
    EXPECT_TRUE(statuses.isEmpty());
    const QStringList files = QDir(b.temp.folders.program).entryList({QStringLiteral("out*")});
    EXPECT_EQ(files, QStringList{QStringLiteral("out.txt")}); // no temporary file left
}

TEST_F(ExportCommand, ATypedSeparatorIsTrimmedAQuoteRefusedAndBothBooksWritten) {
    chosen = {out};
    // The first text trims to a lone double quote, which brings up the "Character" box and a
    // second prompt; the second trims to a plain comma.
    typed = {QStringLiteral(" \" "), QStringLiteral(" , ")};
    answer({{QStringLiteral("Export Addressbook"), platform::Answer::Yes},
            {QStringLiteral("Export"), platform::Answer::No}});
    exportNow();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Export Addressbook"), QStringLiteral("Export"),
                                     QStringLiteral("Character")}));
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("double quote")));
    const QList<QByteArray> l = lines(TempFolders::read(out));
    ASSERT_EQ(l.size(), 3);
    // Eight commas lead from the company at index 4 to the class at index 12, and the last one
    // opens the empty Salutation column.
    EXPECT_EQ(l.at(1), QByteArray(",Ann,Jones,,\"Smith, Jones & Co\",,,,,,,,Business,"));
    EXPECT_TRUE(l.at(2).startsWith(",Will,White,"));
}

TEST_F(ExportCommand, ACancelledDialogWritesNothingAnErrorIsShown) {
    // With nothing in `chosen` the dialog counts as cancelled, and the command ends before its
    // first question.
    exportNow();
    EXPECT_TRUE(boxes.shown.empty());
    chosen = {b.temp.program(QStringLiteral("missing folder/out.txt"))};
    answer({{QStringLiteral("Export Addressbook"), platform::Answer::No},
            {QStringLiteral("Export"), platform::Answer::Yes}});
    exportNow();
    ASSERT_FALSE(boxes.shown.empty());
    // The question about the separator has the same title, so the icon and the file name are what
    // identify this box as the error.
    EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Export"));
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("out.txt")));
    EXPECT_EQ(boxes.shown.back().icon, platform::Icon::Exclamation);
}

TEST_F(ExportCommand, TheProgramsDataFilesAreRefusedAndTheDialogOpensAgain) {
    const QString letterFile = b.letterFile(9, 1); // JNAMES.DAT
    const QByteArray jBefore = TempFolders::read(letterFile);
    const QString settings = b.temp.windows(QStringLiteral("zemi.ini"));
    TempFolders::write(settings, "[Letter]\r\nFax=1\r\n");
    // Three refused targets, then an allowed one: each refusal shows an "Export" box and opens the
    // dialog again, which makes four openings. cfile.dat is refused by its name, as no such file
    // exists.
    chosen = {letterFile, b.temp.program(QStringLiteral("cfile.dat")), settings, out};
    answer({{QStringLiteral("Export Addressbook"), platform::Answer::No},
            {QStringLiteral("Export"), platform::Answer::Yes}});
    exportNow();
    EXPECT_EQ(offered.size(), 4);
    // The letter file exists, yet "File Exists" is not asked: the target is checked before the
    // overwrite question.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Export"), QStringLiteral("Export"),
                                     QStringLiteral("Export"), QStringLiteral("Export Addressbook"),
                                     QStringLiteral("Export")}));
    EXPECT_TRUE(boxes.shown.front().text.contains(QStringLiteral("JNAMES.DAT")));
    EXPECT_EQ(TempFolders::read(letterFile), jBefore);
    EXPECT_EQ(TempFolders::read(settings), QByteArray("[Letter]\r\nFax=1\r\n"));
    EXPECT_FALSE(QFile::exists(b.temp.program(QStringLiteral("cfile.dat"))));
    EXPECT_TRUE(TempFolders::read(out).contains("Smith, Jones & Co"));
    // Elsewhere a .DAT file is an ordinary target.
    EXPECT_EQ(books::exportTargetProblem(b.state, b.temp.root.path() + QStringLiteral("/x.dat")),
              QString());
}

TEST_F(ExportCommand, AReadOnlyFileIsNotReplaced) {
    TempFolders::write(out, "old export\r\n");
    // On POSIX systems a rename needs rights on the folder, not on the file it replaces, so a
    // temporary file could still be renamed over this one. The export has to respect the file's
    // own permission.
    QFile(out).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    chosen = {out};
    answer({{QStringLiteral("File Exists"), platform::Answer::Yes},
            {QStringLiteral("Export Addressbook"), platform::Answer::No},
            {QStringLiteral("Export"), platform::Answer::Yes}});
    exportNow();
    EXPECT_EQ(TempFolders::read(out), QByteArray("old export\r\n"));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("out.txt")));
    // The status line goes back to its resting text after a failure too.
    EXPECT_EQ(statuses.back(), QStringLiteral("Tavelin"));
}

TEST_F(ExportCommand, RefusedWhileAnotherWalkRuns) {
    const core::JobHandle search =
        core::jobs().start(core::Job::SearchWalk, QStringLiteral("the search"));
    // A name is ready, so the absent file at the end comes from the refusal and not from a
    // cancelled dialog.
    chosen = {out};
    exportNow();
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(statuses, QStringList{core::jobs().refusalBy(core::Job::SearchWalk)});
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ExportCommand, RefusedWhileAnImportWritesIntoTheBooks) {
    const core::JobHandle import =
        core::jobs().start(core::Job::Import, QStringLiteral("the import"));
    chosen = {out};
    exportNow();
    EXPECT_TRUE(offered.isEmpty());
    // The wording is spelled out here, while the search case above takes it from the job table.
    EXPECT_EQ(statuses, QStringList{QStringLiteral(
                            "Please wait: the import is writing into the address books.")});
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
