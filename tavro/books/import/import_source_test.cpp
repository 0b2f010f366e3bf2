/*
 * Exercises the import sources end to end: text goes in as bytes or as a temporary file, and the
 * records, their line names and their problems are compared with literal expectations. readAll()
 * drives a DelimitedReader over bytes in memory; tests that need a file on disk go through open()
 * or ReadTextFieldNames(), and two tests require both ways to give the same records. The database
 * tests open sample files through MdbDatabase, which runs the separate reader program, and they
 * are skipped when their sample is absent. Tests share no state, so they can run alone or in any
 * order.
 */
#include "books/import/import_source.h"

#include "testing/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using books::DelimitedReader;
using books::SourceRecord;

// TAVRO_MDB_FIXTURES must be a string literal set by the build, since it is joined to "/" by
// literal concatenation.
QString mdbFixture(const char* name) {
    return QStringLiteral(TAVRO_MDB_FIXTURES "/") + QString::fromLatin1(name);
}

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body, before
// the database is opened; in a helper it would leave only the helper. It expands to a bare `if`,
// and the caller's semicolon ends the statement.
#define REQUIRE_FIXTURE(path)                                                                      \
    if (!QFile::exists(path))                                                                      \
    GTEST_SKIP() << "the sample database " << (path).toStdString() << " is missing"

TEST(ImportSource, TextSourceIsKnownByTheEndOfTheFileName) {
    // The false cases cover a text extension on a folder, one followed by .mdb ("names.txt.mdb"),
    // and a name that is "csv" without a dot.
    const std::pair<const char*, bool> cases[] = {
        {"/home/u/contacts.csv", true},   {"/home/u/CONTACTS.TXT", true},
        {"/home/u/list.Prn", true},       {"/home/u/a.dta", true},
        {"/home/u/a.DLM", true},          {"/home/u/exports.csv/book.mdb", false},
        {"/home/u/names.txt.mdb", false}, {"/home/u/csv", false},
        {"/data.TXT/address.MDB", false}, {"/home/u/book.mdb", false},
    };
    for (const auto& [path, text] : cases)
        EXPECT_EQ(books::isTextSourcePath(QString::fromLatin1(path)), text) << path;
}

// Every record of the text: its fields, or "!" and the problem for a spoilt one.
QList<QStringList> readAll(const QByteArray& text, char separator, QStringList* where = nullptr) {
    DelimitedReader reader(text, separator);
    QList<QStringList> records;
    SourceRecord record;
    while (reader.next(record)) {
        // One record object serves the whole loop, so next() has to clear the problem of a spoilt
        // record; if it stayed, the good record after it would show up here as "!".
        records.append(record.problem.isEmpty() ? record.fields
                                                : QStringList{QStringLiteral("!"), record.problem});
        // Spoilt records are noted as well, so position i of `where` belongs to position i of the
        // returned list.
        if (where)
            where->append(record.where);
    }
    return records;
}

TEST(ImportSource, DelimitedRecords) {
    struct Case {
        const char* name;
        QByteArray text;
        char separator;
        QList<QStringList> records;
    };
    // A line break inside quotes is kept byte for byte, so the expected value holds both CR and
    // LF, not a plain '\n'.
    const QString crlf = QStringLiteral("\r\n");
    const Case cases[] = {
        {"unquoted fields keep their blanks for the writer to trim",
         "Smith, John, 555-1234\r\n",
         ',',
         {{"Smith", " John", " 555-1234"}}},
        {"a quoted field holds the separator",
         "\"Smith, Jr.\",John\r\n",
         ',',
         {{"Smith, Jr.", "John"}}},
        {"doubled quotes stand for one",
         "\"He said \"\"hi\"\"\",x\n",
         ',',
         {{"He said \"hi\"", "x"}}},
        {"a quoted field holds a line break",
         "\"a\r\nb\",c\r\nd,e",
         ',',
         {{QStringLiteral("a") + crlf + u'b', "c"}, {"d", "e"}}},
        {"blanks before the opening quote and after the closing one",
         "a, \"b,c\" ,d\n",
         ',',
         {{"a", "b,c", "d"}}},
        {"a quote inside an unquoted field is a character", "5'11\",x\n", ',', {{"5'11\"", "x"}}},
        {"an empty quoted field", "\"\",b\n", ',', {{"", "b"}}},
        {"empty lines are no records", "a,b\n\n  \nc,d\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"lone CR and LF line ends", "a,b\rc,d\ne,f", ',', {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"tab-delimited keeps commas", "a,b\tc\r\n", '\t', {{"a,b", "c"}}},
        {"missing trailing fields", "a\r\n", ',', {{"a"}}},
        {"an unclosed quote spoils only its line",
         "a,b\r\n\"c,d\r\ne,f\r\n",
         ',',
         {{"a", "b"}, {"!", "line 2: a quoted field is not closed"}, {"e", "f"}}},
        {"text after a closing quote spoils only its line",
         "\"a\"b,c\nd,e\n",
         ',',
         {{"!", "line 1: text follows the closing quote of a field"}, {"d", "e"}}},
    };
    // The case name is printed on a mismatch, and EXPECT lets the remaining cases run.
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.text, c.separator), c.records) << c.name;
}

TEST(ImportSource, RecordsAreNamedByTheLineTheyStartOn) {
    QStringList where;
    readAll("h1,h2\r\n\"multi\r\nline\",x\r\n\r\nnext,y\r\n\"open\r\nlast,z", ',', &where);
    EXPECT_EQ(where, (QStringList{"line 1", "line 2", "line 5", "line 6", "line 7"}));
}

TEST(ImportSource, ManyFieldsHaveNoLimit) {
    QByteArray line;
    for (int i = 0; i < 400; ++i)
        line += (i ? "," : "") + QByteArray::number(i);
    // The text has no line end, so this also shows that the last record is given without one.
    const auto records = readAll(line, ',');
    ASSERT_EQ(records.size(), 1);
    ASSERT_EQ(records[0].size(), 400);
    EXPECT_EQ(records[0][399], QStringLiteral("399"));
}

TEST(ImportSource, FieldNamesOfTheFirstLine) {
    testing_support::TempFolders temp;
    struct Case {
        QByteArray text;
        char separator;
        QStringList names;
    };
    const Case cases[] = {
        {"Last,First,Phone\r\nSmith,John,555\r\n", ',', {"Last", "First", "Phone"}},
        // The first name as it stands, the others trimmed.
        {" Last , First ,Phone \r\n", ',', {" Last ", "First", "Phone"}},
        {"Last\tFirst\r\n", '\t', {"Last", "First"}},
        {"\"Name, full\",\" Phone \"\r\n", ',', {"Name, full", " Phone "}},
        // No separator: one name only, which is not importable.
        {"LastFirstPhone\r\n", ',', {"LastFirstPhone"}},
        {"", ',', {}},
        // Windows-1252 is read as such.
        {"M\xfc"
         "ller,J\xf6rg\r\n",
         ',',
         {QStringLiteral("Müller"), QStringLiteral("Jörg")}},
        {"\xef\xbb\xbf"
         "M\xc3\xbcller,x\r\n",
         ',',
         {QStringLiteral("Müller"), "x"}},
    };
    for (const Case& c : cases) {
        // The same file name is written anew for each case, so nothing may be remembered by path
        // between calls.
        const QString path = temp.program(QStringLiteral("names.csv"));
        testing_support::TempFolders::write(path, c.text);
        const auto names = books::ReadTextFieldNames(path, c.separator);
        // Holds for the empty text too: a file without a first line gives an empty list, not an
        // error. ASSERT stops the test before `*names` is read from a failed result.
        ASSERT_TRUE(names.ok()) << names.error().toStdString();
        EXPECT_EQ(*names, c.names) << c.text.toStdString();
    }
    // A missing file, unlike an empty one, is a failure.
    EXPECT_FALSE(books::ReadTextFieldNames(temp.program(QStringLiteral("gone.csv")), ',').ok());

    // A large UTF-8 file: the names come from its start, and a character that the start cuts
    // in two does not make the file Windows-1252.
    QByteArray large = "N\xc3\xa4me,Phone\r\n";
    // 3 << 20 is 3 MiB. The lines mix characters of two and three bytes, so a cut at a fixed size
    // can fall inside one.
    while (large.size() < (3 << 20))
        large += "M\xc3\xbcller,\xe2\x82\xac 5\r\n";
    const QString path = temp.program(QStringLiteral("large.csv"));
    testing_support::TempFolders::write(path, large);
    const auto names = books::ReadTextFieldNames(path, ',');
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(*names, (QStringList{QStringLiteral("Näme"), "Phone"}));
}

TEST(ImportSource, Windows1252Records) {
    testing_support::TempFolders temp;
    const QString path = temp.program(QStringLiteral("w.txt"));
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so the third line
    // tells the two encodings apart.
    testing_support::TempFolders::write(path,
                                        "Last\tFirst\r\nM\xfcller\tRen\xe9\r\n\x80uro\tx\r\n");
    auto reader = DelimitedReader::open(path, '\t');
    ASSERT_TRUE(reader.ok());
    SourceRecord record;
    // The reader does not treat the first line specially: the field names come out as an ordinary
    // record, which is passed over here.
    ASSERT_TRUE((*reader)->next(record));
    ASSERT_TRUE((*reader)->next(record));
    EXPECT_EQ(record.fields, (QStringList{QStringLiteral("Müller"), QStringLiteral("René")}));
    ASSERT_TRUE((*reader)->next(record));
    EXPECT_EQ(record.fields.front(), QStringLiteral("€uro"));
    EXPECT_FALSE((*reader)->next(record));
    // The share is checked after next() has returned false, when the whole file has been consumed.
    EXPECT_DOUBLE_EQ((*reader)->share(), 1.0);
}

TEST(ImportSource, EachLineIsDecodedInItsOwnEncoding) {
    // A UTF-8 file with one line that another program added in Windows-1252, and a quoted memo
    // whose two lines differ too.
    const QByteArray text = "\xEF\xBB\xBFLast,First,Note\r\n"
                            "M\xC3\xBCller,Zo\xC3\xAB,plain\r\n"
                            "M\xFCller,Ren\xE9,\x80 5\r\n"
                            "Smith,Ann,\"caf\xC3\xA9\r\nna\xEFve\"\r\n"
                            "\xC3\x98rsted,B\xC3\xB8rge,\xE2\x82\xAC 5\r\n";
    const QList<QStringList> expected = {
        {"Last", "First", "Note"},         {"Müller", "Zoë", "plain"}, {"Müller", "René", "€ 5"},
        {"Smith", "Ann", "café\r\nnaïve"}, {"Ørsted", "Børge", "€ 5"},
    };
    // The first value must be "Last" with no U+FEFF before it, so this covers dropping the
    // byte-order mark as well.
    EXPECT_EQ(readAll(text, ','), expected);

    testing_support::TempFolders temp;
    const QString path = temp.program(QStringLiteral("mixed.csv"));
    testing_support::TempFolders::write(path, text);
    // The same text again from disk, since a file is filled piece by piece while the bytes above
    // were there at once.
    auto reader = DelimitedReader::open(path, ',');
    ASSERT_TRUE(reader.ok());
    QList<QStringList> records;
    SourceRecord record;
    // The problem is not looked at: a spoilt record has empty fields and so would fail the
    // comparison below.
    while ((*reader)->next(record))
        records.append(record.fields);
    EXPECT_EQ(records, expected);

    // The field names come from the first line alone, whatever the lines after it hold.
    const auto names = books::ReadTextFieldNames(path, ',');
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(*names, expected.front());
}

TEST(ImportSource, AFileReadInPiecesGivesWhatItsWholeTextGives) {
    // Several megabytes, so that pieces end inside quoted fields, line ends and characters.
    QByteArray text = "Last,First,Note\r\n";
    // Six kinds of line take turns, and the growing number and the varying padding shift their
    // lengths, so that line starts do not settle at regular offsets. Five of the six give a
    // record.
    for (int i = 0; text.size() < (3 << 20); ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 6) {
        case 0:
            text += "Zo\xC3\xAB" + n + ",M\xC3\xBCller,\"one\r\ntwo \"\"quoted\"\" " + n + "\"\r\n";
            break;
        case 1:
            text += "Ren\xE9" + n + ",x,\"na\xEFve\nline\"\n";
            break;
        case 2:
            // Gives no record but moves the line count on, which the comparison of `where` would
            // reveal if the two readers counted differently.
            text += "\r\n";
            break;
        case 3:
            // Ends in a lone CR. When a piece stops right after it, the reader has to see the next
            // byte before it can tell this from a CR LF pair.
            text += "Plain" + n + "," + QByteArray(i % 700, 'a') + ",\xE2\x82\xAC\r";
            break;
        case 4:
            text += "\"Spoilt" + n + "\"x,y\r\n";
            break;
        default:
            text += "\"" + QByteArray(i % 3000, 'q') + "\",\"\",last\r\n";
            break;
        }
    }
    // Stands last because a later quote could close the field. The line after it must come back as
    // a record of one field.
    text += "\"never closed,\r\nat the end\r\n";

    struct Read {
        QList<QStringList> records;
        QStringList where;
    };
    const auto readThrough = [](DelimitedReader& reader) {
        Read read;
        SourceRecord record;
        while (reader.next(record)) {
            read.records.append(record.problem.isEmpty()
                                    ? record.fields
                                    : QStringList{QStringLiteral("!"), record.problem});
            read.where.append(record.where);
        }
        // EXPECT rather than ASSERT: the lambda returns a value, and ASSERT can only be used in a
        // function returning void.
        EXPECT_DOUBLE_EQ(reader.share(), 1.0);
        return read;
    };
    // The reader over the whole text sets the standard for the one over pieces; the literal checks
    // at the end keep both from being wrong in the same way.
    DelimitedReader whole(text, ',');
    const Read expected = readThrough(whole);

    testing_support::TempFolders temp;
    const QString path = temp.program(QStringLiteral("big.csv"));
    testing_support::TempFolders::write(path, text);
    auto pieces = DelimitedReader::open(path, ',');
    ASSERT_TRUE(pieces.ok());
    const Read read = readThrough(**pieces);
    // next() returns false both at the end and on a read failure; only error() tells them apart.
    EXPECT_EQ((*pieces)->error(), QString());
    // Must come before the loop, which uses positions of `read` to index `expected`.
    ASSERT_EQ(read.records.size(), expected.records.size());
    for (qsizetype i = 0; i < read.records.size(); ++i) {
        // ASSERT stops at the first difference; after one slip, thousands of later records could
        // differ too.
        ASSERT_EQ(read.records.at(i), expected.records.at(i)) << expected.where.at(i).toStdString();
        ASSERT_EQ(read.where.at(i), expected.where.at(i));
    }
    // Position 0 holds the field names, so the lines made with i = 0 and i = 1 are at 1 and 2.
    EXPECT_EQ(expected.records.at(1), (QStringList{"Zoë0", "Müller", "one\r\ntwo \"quoted\" 0"}));
    EXPECT_EQ(expected.records.at(2), (QStringList{"René1", "x", "naïve\nline"}));
    // The quote that is never closed spoils its line only.
    ASSERT_GE(expected.records.size(), 2);
    EXPECT_EQ(expected.records.at(expected.records.size() - 2).front(), QStringLiteral("!"));
    EXPECT_EQ(expected.records.back(), QStringList{QStringLiteral("at the end")});
}

TEST(ImportSource, AccessDatabaseTablesColumnsAndRecords) {
    const QString jet3 = mdbFixture("testV1997.mdb");
    REQUIRE_FIXTURE(jet3);
    auto db = books::MdbDatabase::open(jet3);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    // The system tables (MSys...) are not offered.
    EXPECT_EQ((*db)->tables(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    const auto columns = (*db)->columns(QStringLiteral("Table1"));
    ASSERT_TRUE(columns.ok());
    EXPECT_EQ(*columns, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    // The reader answers an unlisted name with a failure message, so the result is an error and
    // not an empty list.
    EXPECT_FALSE((*db)->columns(QStringLiteral("NoSuchTable")).ok());

    auto records = (*db)->records(QStringLiteral("Table1"));
    ASSERT_TRUE(records.ok());
    SourceRecord record;
    QList<QStringList> rows;
    while ((*records)->next(record))
        rows.append(record.fields.mid(0, 4));
    EXPECT_TRUE((*records)->error().isEmpty());
    EXPECT_EQ(rows,
              (QList<QStringList>{{"a", "b", "0", "0"}, {"abcdefg", "hijklmnop", "2", "222"}}));
    // The call of next() that returned false left `record` alone, so it still names the last
    // record read.
    EXPECT_EQ(record.where, QStringLiteral("record 2"));

    // Only the fields asked for are read.
    auto some = (*db)->records(QStringLiteral("Table1"), {1, 3});
    ASSERT_TRUE(some.ok());
    ASSERT_TRUE((*some)->next(record));
    ASSERT_TRUE((*some)->next(record));
    EXPECT_EQ(record.fields, (QStringList{"", "hijklmnop", "", "222", "", "", "", "", ""}));
}

TEST(ImportSource, AccessDatabaseOfTheJet4Format) {
    const QString jet4 = mdbFixture("delTestV2000.mdb");
    REQUIRE_FIXTURE(jet4);
    auto db = books::MdbDatabase::open(jet4);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    EXPECT_EQ((*db)->tables(), QStringList{"Table"});
    auto records = (*db)->records(QStringLiteral("Table"));
    ASSERT_TRUE(records.ok());
    SourceRecord record;
    QList<QStringList> rows;
    while ((*records)->next(record))
        rows.append(record.fields);
    // Deleted records are not read.
    EXPECT_EQ(rows, (QList<QStringList>{{"z", "y"}, {"v", "u"}}));
}

TEST(ImportSource, FileThatIsNoDatabase) {
    testing_support::TempFolders temp;
    const QString path = temp.program(QStringLiteral("fake.mdb"));
    // The file can be read but holds no database, which is a different failure from the missing
    // file and the empty file below.
    testing_support::TempFolders::write(path, QByteArray(8192, 'x'));
    EXPECT_FALSE(books::MdbDatabase::open(path).ok());
    EXPECT_FALSE(books::MdbDatabase::open(temp.program(QStringLiteral("none.mdb"))).ok());
    testing_support::TempFolders::write(path, QByteArray());
    EXPECT_FALSE(books::MdbDatabase::open(path).ok());
}

} // namespace
