/*
 * Exercises the import of address records, from the pure step that turns one record into an entry
 * up to whole imports into real letter files. The first tests call importedEntry alone; the
 * fixture's tests write a source into a temporary program folder, import it and read the letter
 * files back through a new ProfileStore, so that they judge the disk and not a cache. Failures are
 * produced with a file size limit, a source that stops early, a killed child process and an import
 * job that is already running. In each of these the totals have to agree with what the files hold.
 */
#include "books/import/import_records.h"

#include "books/import/import_source.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using books::Entry;
using books::EntryKind;
using books::ImportField;
using books::ImportMapping;
using books::ImportTotals;
using books::SourceKind;
using testing_support::TempFolders;

// The path is joined from string literals at compile time, so TAVRO_MDB_FIXTURES must be defined
// by the build as a quoted string.
QString mdbFixture(const char* name) {
    return QStringLiteral(TAVRO_MDB_FIXTURES "/") + QString::fromLatin1(name);
}

// Last, First, Phone, Company in that order of columns.
ImportMapping lastFirstPhoneCompany() {
    // The constructor has set the other fields to noColumn, so a test can add a column to the
    // result without clearing anything first.
    ImportMapping m;
    m[ImportField::Last] = 0;
    m[ImportField::First] = 1;
    m[ImportField::Phone] = 2;
    m[ImportField::Company] = 3;
    return m;
}

TEST(ImportedEntry, RecordsBecomeEntries) {
    // Title and Note lie at positions 4 and 5, past the end of most of the records below. A record
    // shorter than its mapping must read as if the lacking fields were empty.
    ImportMapping m = lastFirstPhoneCompany();
    m[ImportField::Title] = 4;
    m[ImportField::Note] = 5;
    struct Case {
        const char* name;
        QStringList fields;
        std::optional<EntryKind> kind;
        QString displayName;
    };
    // The last name decides first, then the company; a first name alone makes no entry. With
    // "Smith" and no first name the display name keeps its separator and ends in a comma and a
    // blank.
    const Case cases[] = {
        {"a last name without a first name", {"Smith", "", "555"}, EntryKind::Person, "Smith, "},
        {"no last name but a company", {"", "", "", "Acme"}, EntryKind::CompanyOnly, "Acme"},
        {"neither last name nor company", {"", "John", "555", ""}, std::nullopt, ""},
        {"a first name and a company but no last name",
         {"", "John", "", "Acme", "Mr."},
         EntryKind::CompanyOnly,
         "Acme"},
        {"blanks around the values", {"  Smith ", " John  "}, EntryKind::Person, "Smith, John"},
        {"only blanks", {"   ", "", "", "  "}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto entry = books::importedEntry(c.fields, m, SourceKind::Text);
        ASSERT_EQ(entry.has_value(), c.kind.has_value()) << c.name;
        // The assertion above has made sure that c.kind holds a value whenever the entry does, so
        // *c.kind can be read here.
        if (entry) {
            EXPECT_EQ(entry->kind, *c.kind) << c.name;
            EXPECT_EQ(entry->displayName(), c.displayName) << c.name;
        }
    }
}

TEST(ImportedEntry, CityLineAndValues) {
    ImportMapping split;
    split[ImportField::Last] = 0;
    split[ImportField::City] = 1;
    split[ImportField::State] = 2;
    split[ImportField::Zip] = 3;
    split[ImportField::Note] = 4;
    split[ImportField::Country] = 180; // past the end of these records
    split.addressSplit = true;
    ImportMapping combined = split;
    // City, State and Zip stay mapped in this copy. With addressSplit off they must have no
    // effect, and Street2 takes the whole of column 1.
    combined.addressSplit = false;
    combined[ImportField::Street2] = 1;

    struct Case {
        const char* name;
        // A reference, so the mappings declared above must live as long as the cases.
        const ImportMapping& mapping;
        SourceKind kind;
        QStringList fields;
        QString street2;
    };
    // The separators show the difference between the two kinds. A text source joins the mapped
    // State and Zip even when they are empty, which leaves a lone "," after trimming; a database
    // drops them together with their separators. So without a state "Chicago" and "90210" are
    // joined by a blank and no comma.
    const Case cases[] = {
        {"separate fields",
         split,
         SourceKind::Text,
         {"S", "Chicago", "Illinois", "90210"},
         "Chicago, Illinois 90210"},
        {"separate fields of a database",
         split,
         SourceKind::Database,
         {"S", "Chicago", "Illinois", "90210"},
         "Chicago, Illinois 90210"},
        {"all three empty in a text source", split, SourceKind::Text, {"S", "", "", ""}, ","},
        {"all three empty in a database", split, SourceKind::Database, {"S", "", "", ""}, ""},
        {"no state in a database",
         split,
         SourceKind::Database,
         {"S", "Chicago", "", "90210"},
         "Chicago 90210"},
        {"the combined field",
         combined,
         SourceKind::Text,
         {"S", " Chicago, IL 60601 "},
         "Chicago, IL 60601"},
    };
    for (const Case& c : cases) {
        const auto entry = books::importedEntry(c.fields, c.mapping, c.kind);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->Street2, c.street2) << c.name;
        // Country is mapped to position 180 while these records have at most four fields, so the
        // value must come out empty and the read must not run past the list.
        EXPECT_EQ(entry->Country, QString()) << c.name;
    }

    // A line break in a memo becomes a blank.
    const auto memo = books::importedEntry({"S", "", "", "", "first\r\nsecond\nthird\r"}, split,
                                           SourceKind::Text);
    // CR LF counts as one break and gives one blank, not two. The CR at the end becomes a blank
    // too, which the trimming then removes.
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Note, QStringLiteral("first second third"));

    // A field far past the old limit of 151 is read like any other.
    QStringList wide;
    for (int i = 0; i < 200; ++i)
        wide.append(QStringLiteral("v%1").arg(i));
    ImportMapping far;
    far[ImportField::Last] = 180;
    far[ImportField::Phone] = 199;
    const auto entry = books::importedEntry(wide, far, SourceKind::Text);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Last, QStringLiteral("v180"));
    EXPECT_EQ(entry->Phone, QStringLiteral("v199"));
}

// GoogleTest builds a new fixture object for each test, so folders, store and state are not
// carried from one test to the next. Within a test the same store and state serve WriteEntry and
// the import, which is how a test sees what an import leaves in them.
class ImportTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    AppState state;

    void SetUp() override {
        // Without this the state would not point at the temporary program folder in which the
        // tests look for the letter files.
        state.folders = temp.folders;
        state.CurrentBook = books::YellowPages;
    }

    QString letterFile(const char* name) const { return temp.program(QString::fromLatin1(name)); }

    // The source lands in the same folder as the letter files, so its name must not be that of a
    // letter file.
    QString writeSource(const char* name, const QByteArray& text) const {
        const QString path = temp.program(QString::fromLatin1(name));
        TempFolders::write(path, text);
        return path;
    }

    // Since the fixture's own state is passed on, a test can check LetterFilePath and IndexSection
    // after the call.
    ImportTotals importCsv(const QByteArray& text, const ImportMapping& mapping,
                           int book = books::YellowPages) {
        return books::ImportTextRecords(writeSource("source.csv", text), ',', mapping, store, state,
                                        book);
    }

    // Every entry name of a letter file's index, and the count, read from disk afresh.
    struct OnDisk {
        QStringList names;
        QString count;
    };
    // A store made for this call has no content in memory from before, so a letter file that was
    // changed in a cache but not written cannot pass. The "-" stands for a count that is not
    // there, which keeps it apart from a real number.
    OnDisk onDisk(const QString& path, const QString& index, const QString& countKey) const {
        platform::ProfileStore fresh;
        return {fresh.keys(path, index),
                fresh.readString(path, QStringLiteral("Number"), countKey, QStringLiteral("-"))};
    }
};

// WriteEntry serves as the reference: the same three entries go through it one by one and through
// the import in one batch, and the two files must match byte for byte. The layout is therefore not
// spelled out here, and a change to WriteEntry that the batch writer does not follow fails this
// test.
TEST_F(ImportTest, RecordsAreStoredExactlyAsWriteEntryStoresThem) {
    const QList<Entry> entries = [] {
        Entry person;
        person.Last = QStringLiteral("Smith");
        person.First = QStringLiteral("John");
        person.Phone = QStringLiteral("555-1234");
        Entry second = person;
        second.First = QStringLiteral("Ann");
        Entry company;
        company.kind = EntryKind::CompanyOnly;
        company.Company = QStringLiteral("Stone Works");
        company.Phone = QStringLiteral("555-9");
        return QList<Entry>{person, second, company};
    }();
    // The same entries through WriteEntry, in a folder of their own.
    TempFolders byHand;
    // A second state keeps the reference files in their own folder; with the fixture's state both
    // runs would write the same SNAMES.DAT and the comparison would prove nothing.
    AppState handState;
    handState.folders = byHand.folders;
    handState.CurrentBook = books::YellowPages;
    for (const Entry& e : entries)
        ASSERT_TRUE(books::WriteEntry(store, handState, e).ok());

    const ImportTotals totals =
        importCsv("Last,First,Phone,Company\r\nSmith,John,555-1234,\r\nSmith,Ann,555-1234,\r\n"
                  ",,555-9,Stone Works\r\n",
                  lastFirstPhoneCompany());
    EXPECT_TRUE(totals.complete);
    EXPECT_EQ(totals.imported, 3);
    EXPECT_EQ(totals.replaced + totals.skipped + totals.failed, 0);
    EXPECT_EQ(TempFolders::read(letterFile("SNAMES.DAT")),
              TempFolders::read(byHand.program(QStringLiteral("SNAMES.DAT"))));
    // The current letter file is that of the last record written.
    EXPECT_EQ(state.LetterFilePath,
              handState.LetterFilePath.replace(byHand.folders.program, temp.folders.program));
    // The two persons and the company "Stone Works" begin with S, so the three records share one
    // letter file and one index section.
    EXPECT_EQ(state.IndexSection, QStringLiteral("SName"));
}

// Covers both ways a name can be there already: "Smith, John" is on disk before the import, and
// "smith,john" comes again later in the same source in another case.
TEST_F(ImportTest, ADisplayNameThatIsThereIsReplacedAndNotCountedAgain) {
    Entry existing;
    existing.Last = QStringLiteral("Smith");
    existing.First = QStringLiteral("John");
    existing.Fax = QStringLiteral("old fax");
    ASSERT_TRUE(books::WriteEntry(store, state, existing).ok());

    const ImportTotals totals = importCsv("Last,First,Phone,Company\r\n"
                                          "Smith,John,111,\r\n"
                                          "Stone,Ann,222,\r\n"
                                          "smith,john,333,\r\n",
                                          lastFirstPhoneCompany());
    // Only "Stone, Ann" is new. The first record replaces the entry on disk and the third replaces
    // the first, which makes 1 imported and 2 replaced, while the count in the file goes from 1 to
    // 2.
    EXPECT_EQ(totals.imported, 1);
    EXPECT_EQ(totals.replaced, 2);
    const QString path = letterFile("SNAMES.DAT");
    const OnDisk disk = onDisk(path, QStringLiteral("SName"), QStringLiteral("SNu"));
    // The index keeps the spelling and the place of the first "Smith, John"; the lower-case record
    // changes the values but not the name.
    EXPECT_EQ(disk.names, (QStringList{"Smith, John", "Stone, Ann"}));
    EXPECT_EQ(disk.count, QStringLiteral("2")); // " 2" on disk; reading trims it
    platform::ProfileStore fresh;
    // The last record wins: 333 and not 111.
    EXPECT_EQ(fresh.readString(path, QStringLiteral("Smith, John"), QStringLiteral("Phone")),
              QStringLiteral("333"));
    // Keys the import writes are replaced, the others stay... and it writes all of them.
    EXPECT_EQ(fresh.readString(path, QStringLiteral("Smith, John"), QStringLiteral("Fax"), "`"),
              QString());
}

// Display names become section names and index keys, so "=", a leading "[" or ";" would break the
// file's structure. "Number" and "NName" would collide with the sections that hold the count and
// the index of the N file.
TEST_F(ImportTest, NamesTheLetterFilesCannotHoldAreSkippedAndCounted) {
    const ImportTotals totals = importCsv("Last,First,Phone,Company\r\n"
                                          "=Equal,a,1,\r\n"
                                          "Eq=ual,a,1,\r\n"
                                          "[Bracket,a,1,\r\n"
                                          ";Semi,a,1,\r\n"
                                          ",,1,Number\r\n"
                                          ",,1,NName\r\n"
                                          "Good,Name,1,\r\n"
                                          ",,,\r\n"
                                          "\"Unclosed,a,1,\r\n"
                                          "Nash,Ann,2,\r\n",
                                          lastFirstPhoneCompany());
    EXPECT_TRUE(totals.complete);
    EXPECT_EQ(totals.imported, 2);
    EXPECT_EQ(totals.skipped, 8);
    EXPECT_EQ(totals.problems.size(), 8);
    EXPECT_TRUE(totals.problems.contains(QStringLiteral("line 10: a quoted field is not closed")))
        << totals.problems.join(u'\n').toStdString();
    EXPECT_TRUE(totals.problems.contains(QStringLiteral("line 9: no last name and no company")));

    // Every letter file written keeps its structure: the count, the index, whole entries.
    platform::ProfileStore fresh;
    EXPECT_EQ(fresh.sections(letterFile("NNAMES.DAT")),
              (QStringList{"NName", "Nash, Ann", "Number"}));
    EXPECT_EQ(fresh.sections(letterFile("GNAMES.DAT")),
              (QStringList{"GName", "Good, Name", "Number"}));
    // A refused record must not leave an empty letter file behind either.
    EXPECT_FALSE(QFile::exists(letterFile("ENAMES.DAT")));
    EXPECT_FALSE(QFile::exists(letterFile("SYNAMES.DAT")));
}

// The import and finishImport share the work: the import sets the current letter file but leaves
// CurrentBook alone, and finishImport changes the book and brings the letter file into line with
// it.
TEST_F(ImportTest, WhitePagesAndTheFinish) {
    state.LetterFilePath = letterFile("ANAMES.DAT");
    const ImportTotals totals = importCsv("Last,First,Phone,Company\r\nZeta,Z,1,\r\nBeta,B,2,\r\n",
                                          lastFirstPhoneCompany(), books::WhitePages);
    EXPECT_EQ(totals.imported, 2);
    EXPECT_TRUE(QFile::exists(letterFile("ZNAMES.DAB")));
    EXPECT_FALSE(QFile::exists(letterFile("ZNAMES.DAT")));
    // Beta is the last record of the source, so its file becomes the current one, even if the Z
    // file should be written after it. The order of adding counts, not the order of writing.
    EXPECT_EQ(state.LetterFilePath, letterFile("BNAMES.DAB"));
    EXPECT_EQ(state.CurrentBook, books::YellowPages); // the import itself leaves the book
    books::finishImport(state, books::WhitePages);
    EXPECT_EQ(state.CurrentBook, books::WhitePages);

    // Nothing written: the current letter file is that of the book shown afterwards.
    state.LetterFilePath = letterFile("ANAMES.DAT");
    const ImportTotals none = importCsv("Last,First,Phone,Company\r\n,,,\r\n",
                                        lastFirstPhoneCompany(), books::WhitePages);
    EXPECT_EQ(none.written(), 0);
    books::finishImport(state, books::WhitePages);
    // The import wrote nothing and left the path at ANAMES.DAT. finishImport keeps the letter and
    // moves from the .DAT file to the .DAB file of the white pages.
    EXPECT_EQ(state.LetterFilePath, letterFile("ANAMES.DAB"));
}

// Fifty records are too few to fill a batch, and they belong to one file, so a refused write has
// to count the whole fifty as failed.
TEST_F(ImportTest, AFailedWriteIsCountedAndKeepsTheOldFile) {
    Entry existing;
    existing.Last = QStringLiteral("Smith");
    existing.First = QStringLiteral("Old");
    ASSERT_TRUE(books::WriteEntry(store, state, existing).ok());
    const QByteArray before = TempFolders::read(letterFile("SNAMES.DAT"));
    // The source has to be written before the limit is set: with 200 digits in each of 50 records
    // it is over 10,000 bytes, more than the limit would let through.
    const QString source = writeSource("big.csv", [] {
        QByteArray text = "Last,First,Phone,Company\r\n";
        for (int i = 0; i < 50; ++i)
            text += "Smith,N" + QByteArray::number(i) + "," + QByteArray(200, '5') + ",\r\n";
        return text;
    }());
    ImportTotals totals;
    {
        // The limit leaves room for the old file and 1000 bytes more, far less than the new
        // entries need. It is confined to this block, so that the checks below run without it.
        testing_support::FileSizeLimit limit(before.size() + 1000);
        totals = books::ImportTextRecords(source, ',', lastFirstPhoneCompany(), store, state,
                                          books::YellowPages);
    }
    EXPECT_FALSE(totals.complete);
    EXPECT_EQ(totals.failed, 50);
    EXPECT_EQ(totals.written(), 0);
    EXPECT_FALSE(totals.error.isEmpty());
    EXPECT_EQ(TempFolders::read(letterFile("SNAMES.DAT")), before);
}

TEST_F(ImportTest, AValueTheLetterFilesCannotHoldCostsNoOtherRecord) {
    // 51 records of one letter file; one memo holds a NUL byte, others control characters.
    QByteArray text = "Last,First,Phone,Company,Note\r\n";
    for (int i = 0; i < 51; ++i) {
        QByteArray note = "memo " + QByteArray::number(i);
        // The NUL is appended as a single character because a plain C string would end at it and
        // lose "after".
        if (i == 20)
            note = QByteArray("before", 6) + '\0' + "after";
        // The literal is split on purpose. A \x escape takes in as many hex digits as follow, so
        // "\x1bdel" or "\x7fend" written in one piece would read the letters d and e as part of
        // the number.
        if (i == 30)
            note = "bell\x07tab\tescape\x1b"
                   "del\x7f"
                   "end\x0c";
        text += "Smith,N" + QByteArray::number(i) + ",555," + "," + note + "\r\n";
    }
    const ImportTotals totals = importCsv(text, [] {
        ImportMapping m = lastFirstPhoneCompany();
        m[ImportField::Note] = 4;
        return m;
    }());
    EXPECT_TRUE(totals.complete) << totals.error.toStdString();
    EXPECT_EQ(totals.imported, 51);
    EXPECT_EQ(totals.failed, 0);
    EXPECT_EQ(totals.skipped, 0);
    const QString path = letterFile("SNAMES.DAT");
    EXPECT_EQ(onDisk(path, QStringLiteral("SName"), QStringLiteral("SNu")).count,
              QStringLiteral("51"));
    platform::ProfileStore fresh;
    EXPECT_EQ(fresh.readString(path, QStringLiteral("Smith, N20"), QStringLiteral("Note")),
              QStringLiteral("before after"));
    // The bell, escape and delete characters become one blank each and the tab stays. The form
    // feed at the end turns into a blank and is trimmed away.
    EXPECT_EQ(fresh.readString(path, QStringLiteral("Smith, N30"), QStringLiteral("Note")),
              QStringLiteral("bell tab\tescape del end"));
    // The last record, well after the two odd ones, shows that the rest of the batch was stored.
    EXPECT_EQ(fresh.readString(path, QStringLiteral("Smith, N50"), QStringLiteral("Note")),
              QStringLiteral("memo 50"));
}

TEST(ImportedEntry, ValuesAreMadeWhatALetterFileHolds) {
    ImportMapping m;
    m[ImportField::Last] = 0;
    m[ImportField::Note] = 1;
    // Values with a NUL inside are built with an explicit length, 10 for two NULs, "padded" and
    // two more, since the text would otherwise end at the first one. The two surrogate cases
    // belong together: a lone half is replaced, a complete pair is kept.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("a b c d")},
        {QString::fromUtf16(u"x\0y", 3), QStringLiteral("x y")},
        {QString::fromUtf16(u"\0\0padded\0\0", 10), QStringLiteral("padded")},
        {QStringLiteral("tab\tstays"), QStringLiteral("tab\tstays")},
        {QString(QChar(0xD800)) + QStringLiteral("lone"), QStringLiteral("\uFFFDlone")},
        {QStringLiteral("pair \U0001F600 kept"), QStringLiteral("pair \U0001F600 kept")},
        {QStringLiteral("\x01\x1f\x7f"), QString()},
    };
    for (const auto& [raw, stored] : cases) {
        const auto entry = books::importedEntry({QStringLiteral("S"), raw}, m, SourceKind::Text);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Note, stored) << raw.toStdString();
        // Asks the store's own check as well, so that the cleaning in importedEntry and what the
        // store accepts cannot drift apart.
        EXPECT_TRUE(platform::profileValueProblem(entry->Note).isEmpty());
    }
    // The name is cleaned too: a NUL in a last name does not cost the record.
    const auto named =
        books::importedEntry({QString::fromUtf16(u"Sm\0ith", 6), QString()}, m, SourceKind::Text);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->displayName(), QStringLiteral("Sm ith, "));
}

TEST_F(ImportTest, AFailedWriteStopsTheReadingAndSaysWhy) {
    // Records of two letter files, far more than one write takes; the disk is full from the
    // first write on.
    QByteArray text = "Last,First,Phone,Company\r\n";
    // Odd numbers go to Adams and even ones to Smith, so two letter files fill at the same pace
    // and both have waiting records when the first write fails.
    for (int i = 0; i < 5000; ++i)
        text += QByteArray(i % 2 ? "Adams" : "Smith") + ",N" + QByteArray::number(i) + "," +
                QByteArray(100, '5') + ",\r\n";
    const QString source = writeSource("full.csv", text);
    ImportTotals totals;
    {
        // A batch of some two hundred records with 100 digits each is over 20,000 bytes, so it
        // cannot fit into 8 KB.
        testing_support::FileSizeLimit limit(8 * 1024);
        totals = books::ImportTextRecords(source, ',', lastFirstPhoneCompany(), store, state,
                                          books::YellowPages);
    }
    EXPECT_FALSE(totals.complete);
    EXPECT_EQ(totals.written(), 0);
    EXPECT_GT(totals.failed, 0);
    // Had the import read on after the failure, the failed and skipped records would add up to the
    // full 5000.
    EXPECT_LT(totals.failed + totals.skipped, 5000); // it read no further
    EXPECT_TRUE(totals.error.contains(QStringLiteral("could not be written")))
        << totals.error.toStdString();
    // Neither file existed before, so a failed write must not leave a partial one under its name.
    EXPECT_FALSE(QFile::exists(letterFile("SNAMES.DAT")));
    EXPECT_FALSE(QFile::exists(letterFile("ANAMES.DAT")));
}

// A source that hands out a few records and then cannot go on.
class BrokenSource : public books::RecordSource {
public:
    // False ends the reading for either reason; the text of error() tells a source that broke off
    // from one that is at its end. That text is set as soon as the third record is handed out,
    // before next() returns false, and the third record must be imported all the same.
    bool next(books::SourceRecord& record) override {
        if (given_ == 3)
            return false;
        ++given_;
        record.fields = QStringList{QStringLiteral("Name%1").arg(given_), QStringLiteral("x")};
        record.where = QStringLiteral("record %1").arg(given_);
        return true;
    }
    QString error() const override {
        return given_ == 3 ? QStringLiteral("The disk went away.") : QString();
    }
    double share() const override { return given_ / 10.0; }

private:
    int given_ = 0;
};

TEST_F(ImportTest, ASourceThatStopsEndsTheImportAndSaysSo) {
    BrokenSource source;
    const ImportTotals totals = books::importRecords(
        source, lastFirstPhoneCompany(), SourceKind::Database, store, state, books::YellowPages);
    EXPECT_FALSE(totals.complete);
    EXPECT_EQ(totals.error, QStringLiteral("The disk went away."));
    EXPECT_EQ(totals.imported, 3); // what was read before is kept
}

TEST_F(ImportTest, ProgressCountsOnlyRecordsOnDisk) {
    QByteArray text = "Last,First,Phone,Company\r\n";
    for (int i = 0; i < 3000; ++i)
        text += "Sm" + QByteArray::number(i) + ",A,1,\r\n";
    const QString path = writeSource("many.csv", text);
    int reports = 0;
    int lastWritten = 0;
    bool runningSeen = true;
    const ImportTotals totals = books::ImportTextRecords(
        path, ',', lastFirstPhoneCompany(), store, state, books::YellowPages,
        [&](const ImportTotals& t, double share) {
            ++reports;
            runningSeen = runningSeen && core::jobs().isRunning(core::Job::Import);
            // Checked at each report: the number written must not fall, the share stays within 0
            // and 1, and the disk holds at least as many names as the totals claim.
            EXPECT_GE(t.written(), lastWritten);
            EXPECT_GE(share, 0.0);
            EXPECT_LE(share, 1.0);
            lastWritten = t.written();
            const OnDisk disk =
                onDisk(letterFile("SNAMES.DAT"), QStringLiteral("SName"), QStringLiteral("SNu"));
            EXPECT_GE(disk.names.size(), t.written());
        });
    EXPECT_FALSE(core::jobs().isRunning(core::Job::Import));
    EXPECT_TRUE(runningSeen);
    // Reports come before and after each write, and batches grow with the file, so the exact
    // number is not fixed. The integer division gives 7 as a modest lower bound.
    EXPECT_GE(reports, 3000 / 400);
    EXPECT_EQ(totals.imported, 3000);
    // Holds only if a report follows the last write; otherwise the caller's display would stop
    // short of 3000.
    EXPECT_EQ(lastWritten, 3000);
    EXPECT_EQ(
        onDisk(letterFile("SNAMES.DAT"), QStringLiteral("SName"), QStringLiteral("SNu")).count,
        QStringLiteral("3000"));
}

TEST_F(ImportTest, AccessDatabaseTable) {
    const QString jet3 = mdbFixture("testV1997.mdb");
    if (!QFile::exists(jet3))
        GTEST_SKIP() << "the sample database " << jet3.toStdString() << " is missing";
    auto db = books::MdbDatabase::open(jet3);
    ASSERT_TRUE(db.ok());
    auto source = (*db)->records(QStringLiteral("Table1"));
    ASSERT_TRUE(source.ok());
    // Positions count from 0, so 3 is column D, 6 is G and 8 is I.
    ImportMapping m; // columns A to I
    m[ImportField::Last] = 0;
    m[ImportField::First] = 1;
    m[ImportField::Phone] = 3;
    m[ImportField::Note] = 6;
    m[ImportField::Class] = 8;
    const ImportTotals totals =
        books::importRecords(**source, m, SourceKind::Database, store, state, books::WhitePages);
    EXPECT_TRUE(totals.complete) << totals.error.toStdString();
    EXPECT_EQ(totals.imported, 2);
    platform::ProfileStore fresh;
    const QString path = letterFile("ANAMES.DAB");
    EXPECT_EQ(fresh.keys(path, QStringLiteral("AName")),
              (QStringList{"a, b", "abcdefg, hijklmnop"}));
    EXPECT_EQ(fresh.readString(path, QStringLiteral("abcdefg, hijklmnop"), QStringLiteral("Phone")),
              QStringLiteral("222"));
    EXPECT_EQ(fresh.readString(path, QStringLiteral("a, b"), QStringLiteral("Class")),
              QStringLiteral("0"));
}

// The import in a child process, killed in the middle: every letter file is whole, and each
// record that the progress counted is on disk.
TEST_F(ImportTest, KilledInTheMiddleLeavesWholeLetterFiles) {
    QByteArray text = "Last,First,Phone,Company\r\n";
    const char* const lasts[] = {"Adams", "Baker", "Clark", "Smith", "Stone"};
    // The running number is part of the last name, so the 60,000 display names are distinct and
    // nothing is replaced. The number of names on disk can therefore be compared directly with the
    // number reported.
    for (int i = 0; i < 60000; ++i)
        text += QByteArray(lasts[i % 5]) + QByteArray::number(i) + ",First" +
                QByteArray::number(i) + ",555-" + QByteArray::number(i) + ",Company\r\n";
    const QString source = writeSource("huge.csv", text);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sends the number written at each report through the pipe. It leaves with _exit, so
    // that it neither returns into the test runner nor runs the destructors of the fixture it
    // shares by copy with the parent.
    if (child == 0) {
        ::close(pipeEnds[0]);
        platform::ProfileStore childStore;
        // The copy points to the same temporary folder, which is where the parent looks for the
        // files afterwards.
        AppState childState = state;
        books::ImportTextRecords(source, ',', lastFirstPhoneCompany(), childStore, childState,
                                 books::YellowPages, [&](const ImportTotals& t, double) {
                                     const int written = t.written();
                                     (void)!::write(pipeEnds[1], &written, sizeof written);
                                 });
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own writing end by now; if it stayed open, the reading loop after
    // the kill would wait for ever instead of meeting the end of the pipe.
    int written = 0;
    int reported = 0;
    // Waits until the child has reported 4000 records, so that the kill falls among real writes. A
    // closed pipe ends the loop too, in case the child stops early.
    while (reported < 4000 && ::read(pipeEnds[0], &written, sizeof written) == sizeof written)
        reported = written;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Whatever the child reported after our last read is on disk too; read the rest.
    while (::read(pipeEnds[0], &written, sizeof written) == sizeof written)
        reported = written;
    ::close(pipeEnds[0]);
    // A child that finished normally was not ended by a signal, and then the test would say
    // nothing about an interrupted import.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
    ASSERT_GE(reported, 4000);

    platform::ProfileStore fresh;
    int onDiskTotal = 0;
    // Smith and Stone share the S file, so the five last names give four letter files.
    for (const char* letter : {"A", "B", "C", "S"}) {
        const QString path = temp.program(QString::fromLatin1(letter) + "NAMES.DAT");
        const QString index = QString::fromLatin1(letter) + "Name";
        const QStringList names = fresh.keys(path, index);
        onDiskTotal += int(names.size());
        // The count of a file always matches its index, and every indexed entry is whole.
        EXPECT_EQ(platform::Val(fresh.readString(path, QStringLiteral("Number"),
                                                 QString::fromLatin1(letter) + "Nu")),
                  double(names.size()))
            << letter;
        for (const QString& name : names) {
            const QStringList keys = fresh.keys(path, name);
            // A whole entry has 14 keys with Class as the last, so an entry cut off in the middle
            // shows by its number of keys or by its last key.
            ASSERT_EQ(keys.size(), 14) << name.toStdString();
            EXPECT_EQ(keys.back(), QStringLiteral("Class"));
            EXPECT_FALSE(fresh.readString(path, name, QStringLiteral("Phone")).isEmpty());
        }
        // One section for each entry, plus the index and "Number"; an entry without an index line,
        // or the reverse, would upset the sum.
        EXPECT_EQ(fresh.sections(path).size(), names.size() + 2) << letter;
    }
    // Not an exact match: the kill can come after a file was written but before the child reported
    // it. The upper limit below confirms that the import was really cut short.
    EXPECT_GE(onDiskTotal, reported);
    EXPECT_LT(onDiskTotal, 60000);
}

// The wizard never starts a second import while one runs; should one be asked for all the same,
// it writes nothing and says why.
TEST_F(ImportTest, ASecondImportWhileOneRunsWritesNothingAndSaysWhy) {
    const QString path = writeSource("one.csv", "Last,First,Phone,Company\r\nSmith,A,1,\r\n");
    // The test takes the import job itself and holds the handle to the end of its body, so the
    // call below meets a running import without a second thread or process.
    const core::JobHandle running =
        core::jobs().start(core::Job::Import, QStringLiteral("the import"));
    ASSERT_TRUE(running);
    const ImportTotals totals = books::ImportTextRecords(path, ',', lastFirstPhoneCompany(), store,
                                                         state, books::YellowPages);
    EXPECT_EQ(totals.written(), 0);
    EXPECT_FALSE(totals.complete);
    EXPECT_EQ(totals.error,
              QStringLiteral("Please wait: the import is writing into the address books."));
    EXPECT_FALSE(QFileInfo::exists(letterFile("SNAMES.DAT")));
}

} // namespace
