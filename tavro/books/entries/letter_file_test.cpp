/*
 * Checks the letter-file functions against real INI files in a temporary program folder. A test
 * lets WriteEntry build a file or writes one with put(), calls the function, and then looks at the
 * result through the store or as raw bytes on disk. WriteEntry moves the current letter, on which
 * DeleteEntry and currentLetterFile() depend, so the order of calls matters. The store caches what
 * it has read, so a file replaced behind its back needs clearCache() before the next call.
 */
#include "books/entries/letter_file.h"

#include "core/app_state.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "testing/file_size_limit.h"
#include "testing/test_support.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace books;
using testing_support::FileSizeLimit;
using testing_support::TempFolders;

namespace {

QString testdata(const QString& name) {
    return QStringLiteral(TAVRO_BOOKS_TESTDATA "/") + name;
}

// Leaves kind at its default, which files the entry as "Last, First": John and Smith give "Smith,
// John" in the S file.
Entry person(const QString& first, const QString& last) {
    Entry e;
    e.First = first;
    e.Last = last;
    return e;
}

// The kind has to be set by hand: it makes the company the display name, so "Acme Tools" is filed
// under A, and it keeps the person fields out of the file.
Entry company(const QString& name) {
    Entry e;
    e.kind = EntryKind::CompanyOnly;
    e.Company = name;
    return e;
}

class LetterFileTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    AppState state;

    void SetUp() override {
        state.folders = temp.folders;
        state.CurrentBook = YellowPages;
    }
    QString file(const QString& name) const { return temp.program(name); }
    QByteArray bytes(const QString& name) const { return TempFolders::read(file(name)); }
    // Goes past the store. Once the store has read the same file, clearCache() must follow, or the
    // old content may still be used.
    void put(const QString& name, const QByteArray& content) {
        TempFolders::write(file(name), content);
    }
    // Positions count from A = 0, so 18 is S and 26 the file for the rest. The extension follows
    // CurrentBook, which therefore has to be set first.
    void makeCurrentLetter(int position) {
        makeCurrent(state, LetterFile::of(temp.folders.program, position, state.CurrentBook));
    }
    // The backquote stands for a missing key, which an empty default could not tell from a key
    // with an empty value.
    QString read(const QString& name, const QString& section, const QString& key) {
        return store.readString(file(name), section, key, QStringLiteral("`"));
    }
};

// A new entry in an empty book, compared byte for byte with the file the program has always
// written for it.
TEST_F(LetterFileTest, NewEntryWritesTheKnownFile) {
    Entry smith = person(QStringLiteral("John"), QStringLiteral("Smith"));
    smith.Title = QStringLiteral("Mr.");
    smith.Phone = QStringLiteral("555-0100");
    smith.Class = QStringLiteral("Business");
    Entry acme = company(QStringLiteral("Acme Tools"));
    acme.Street = QStringLiteral("1 Forge Lane");
    acme.Phone = QStringLiteral("555-0199");
    acme.PSal = QStringLiteral("Dear Sirs");
    acme.Class = QStringLiteral("Company");
    acme.Title = QStringLiteral("ignored"); // hidden in the dialog: not stored
    const struct {
        Entry entry;
        const char* file;
        const char* section;
        const char* countKey;
    } cases[] = {{smith, "SNAMES.DAT", "SName", "SNu"}, {acme, "ANAMES.DAT", "AName", "ANu"}};
    // The golden files spell the count key as the entry dialog always has ("Snu").
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.file);
        const auto outcome = WriteEntry(store, state, c.entry);
        ASSERT_TRUE(outcome.ok()) << outcome.error().toStdString();
        EXPECT_EQ(bytes(name), TempFolders::read(testdata(QStringLiteral("golden/") + name)))
            << c.file;
        EXPECT_EQ(state.LetterFilePath, file(name));
        EXPECT_EQ(state.IndexSection, QLatin1String(c.section));
        EXPECT_EQ(state.CountKey, QLatin1String(c.countKey));
    }
}

// The first character of the untrimmed display name decides, in either letter case: "de Vries"
// goes to D. A digit, a letter outside A to Z such as "Ø" and a leading blank all go to SYNAMES,
// so " Blank, Bo" is not filed under B although its index key is trimmed.
TEST_F(LetterFileTest, EntriesAreFiledByTheirFirstCharacter) {
    const struct {
        Entry entry;
        int book;
        const char* file;
        const char* section;
    } cases[] = {
        {person(QStringLiteral("Anna"), QStringLiteral("de Vries")), YellowPages, "DNAMES.DAT",
         "DName"},
        {person(QStringLiteral("Ann"), QStringLiteral("1st Choice")), YellowPages, "SYNAMES.DAT",
         "SyName"},
        {person(QStringLiteral("Hans"), QStringLiteral("Ørsted")), YellowPages, "SYNAMES.DAT",
         "SyName"},
        {person(QStringLiteral("Bo"), QStringLiteral(" Blank")), YellowPages, "SYNAMES.DAT",
         "SyName"},
        {person(QStringLiteral("Jo"), QStringLiteral("Zed")), WhitePages, "ZNAMES.DAB", "ZName"},
        {company(QStringLiteral("zinc Works")), WhitePages, "ZNAMES.DAB", "ZName"},
    };
    for (const auto& c : cases) {
        state.CurrentBook = c.book;
        ASSERT_TRUE(WriteEntry(store, state, c.entry).ok());
        const QString name = QString::fromLatin1(c.file);
        // The index key is the display name as the list shows it: trimmed.
        EXPECT_TRUE(store.keys(file(name), QLatin1String(c.section))
                        .contains(platform::Trim(c.entry.displayName())))
            << c.file << " " << c.entry.displayName().toStdString();
        EXPECT_EQ(state.LetterFilePath, file(name));
    }
    // Six entries make three files: one in D, three in SYNAMES and two in Z.
    EXPECT_EQ(QDir(temp.folders.program).entryList(QDir::Files, QDir::Name),
              (QStringList{"DNAMES.DAT", "SYNAMES.DAT", "ZNAMES.DAB"}));
}

// Writing over an entry of the same name: the records listed as replaced go first, so nothing
// of the old entry stays; without that the two merge, as the old program did.
TEST_F(LetterFileTest, SameNameReplacesOrMerges) {
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace" : "merge");
        // A folder of its own for each pass; otherwise the merge pass would start with the record
        // the replace pass has left.
        TempFolders fresh;
        state.folders = fresh.folders;
        Entry first = person(QStringLiteral("John"), QStringLiteral("Smith"));
        first.Phone = QStringLiteral("111");
        ASSERT_TRUE(WriteEntry(store, state, first).ok());
        // This company has the same display name as the person before it, so both share one index
        // key and one section. A company-only record stores no first name, so the key First shows
        // whether the old record is left.
        Entry second = company(QStringLiteral("Smith, John"));
        second.Phone = QStringLiteral("222");
        const EntryRef old{state.LetterFilePath, state.IndexSection, QStringLiteral("Smith, John")};
        ASSERT_TRUE(
            WriteEntry(store, state, second, replace ? QList{old} : QList<EntryRef>{}).ok());
        const QString path = fresh.program(QStringLiteral("SNAMES.DAT"));
        EXPECT_EQ(store.keys(path, QStringLiteral("SName")), QStringList{"Smith, John"});
        EXPECT_EQ(store.readString(path, QStringLiteral("Smith, John"), QStringLiteral("Phone")),
                  QStringLiteral("222"));
        EXPECT_EQ(store.readString(path, QStringLiteral("Smith, John"), QStringLiteral("First"),
                                   QStringLiteral("`")),
                  replace ? QStringLiteral("`") : QStringLiteral("John"));
    }
}

// A change that moves an entry to another letter: written first, then removed from the old
// file, whose count stays as it was until the letter is listed again.
TEST_F(LetterFileTest, ChangeToAnotherLetterMovesTheEntry) {
    ASSERT_TRUE(
        WriteEntry(store, state, person(QStringLiteral("John"), QStringLiteral("Smith"))).ok());
    // Has to be taken before the second write, which makes JNAMES.DAT current; after it the state
    // would name the wrong file for the old record.
    const EntryRef old{state.LetterFilePath, state.IndexSection, QStringLiteral("Smith, John")};
    const auto outcome =
        WriteEntry(store, state, person(QStringLiteral("John"), QStringLiteral("Jones")), {old});
    ASSERT_TRUE(outcome.ok()) << outcome.error().toStdString();
    // ok() only says that the new record is stored. A failed removal from the old file is reported
    // here instead, with the entry then possibly present in both files.
    EXPECT_TRUE(outcome->cleanupError.isEmpty()) << outcome->cleanupError.toStdString();
    EXPECT_EQ(state.LetterFilePath, file(QStringLiteral("JNAMES.DAT")));
    EXPECT_EQ(store.keys(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("SName")),
              QStringList{});
    EXPECT_FALSE(
        store.hasSection(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("Smith, John")));
    EXPECT_EQ(read(QStringLiteral("SNAMES.DAT"), QStringLiteral("Number"), QStringLiteral("SNu")),
              QStringLiteral("1"));
    EXPECT_EQ(
        read(QStringLiteral("JNAMES.DAT"), QStringLiteral("Jones, John"), QStringLiteral("Last")),
        QStringLiteral("Jones"));
}

// A missing or unreadable count is taken as 0, so one delete gives -1, and "SNu= 3" becomes "SNu=
// 2". The key keeps the spelling found ("snu"), and 1e300, far beyond an int, ends as 2147483645
// instead of overflowing.
TEST_F(LetterFileTest, DeleteLowersTheCount) {
    // The count line before and the section Number after: written with a leading blank unless
    // negative, a missing count added under the current spelling.
    const struct {
        const char* countLine;
        const char* after;
    } cases[] = {{"", "Other=9\r\nSNu=-1\r\n"},
                 {"SNu= 0\r\n", "SNu=-1\r\nOther=9\r\n"},
                 {"SNu= 3\r\n", "SNu= 2\r\nOther=9\r\n"},
                 {"snu=junk\r\n", "snu=-1\r\nOther=9\r\n"},
                 {"SNu=1e300\r\n", "SNu= 2147483645\r\nOther=9\r\n"}};
    makeCurrentLetter(18);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countLine);
        // "Smith, Jo" is the beginning of "Smith, John" and must survive the delete. Section
        // Number comes last so that the end of the file can be compared with the whole section.
        put(QStringLiteral("SNAMES.DAT"),
            "[SName]\r\nSmith, John=Smith, John\r\nSmith, Jo=Smith, Jo\r\n"
            "[Smith, John]\r\nLast=Smith\r\n[Number]\r\n" +
                QByteArray(c.countLine) + "Other=9\r\n");
        // The previous case's file has just been overwritten on disk; without this the delete
        // could work on the cached content of that case.
        store.clearCache();
        ASSERT_TRUE(DeleteEntry(store, state, QStringLiteral("smith, john")).ok());
        EXPECT_TRUE(
            bytes(QStringLiteral("SNAMES.DAT")).endsWith(QByteArray("[Number]\r\n") + c.after))
            << bytes(QStringLiteral("SNAMES.DAT")).toStdString();
        EXPECT_EQ(store.keys(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("SName")),
                  QStringList{"Smith, Jo"});
        EXPECT_FALSE(
            store.hasSection(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("Smith, John")));
        EXPECT_EQ(
            read(QStringLiteral("SNAMES.DAT"), QStringLiteral("Number"), QStringLiteral("Other")),
            QStringLiteral("9"));
        // The next listing counts the index again.
        EXPECT_EQ(LoadEntryList(store, currentLetterFile(state)).names, QStringList{"Smith, Jo"});
        EXPECT_EQ(
            read(QStringLiteral("SNAMES.DAT"), QStringLiteral("Number"), QStringLiteral("SNu")),
            QStringLiteral("1"));
    }
}

TEST_F(LetterFileTest, ListingSortsWithoutRegardToCaseAndRecounts) {
    // File name and section are in lower case, while LetterFile::of() gives SNAMES.DAT and
    // "SName", so both have to be found regardless of case. The names come from the index keys,
    // not from their values "x". Five keys replace the count 7.
    put(QStringLiteral("snames.dat"), "[Number]\r\nOther=9\r\nsnu=7\r\n[sname]\r\nsmith, zoe=x\r\n"
                                      "  Stone, Al =x\r\nSMITH, ann=x\r\nSmith, Bob=x\r\n"
                                      "Sörensen, Ida=x\r\n");
    const EntryList list =
        LoadEntryList(store, LetterFile::of(temp.folders.program, 18, YellowPages));
    EXPECT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    EXPECT_EQ(list.names, (QStringList{"SMITH, ann", "Smith, Bob", "smith, zoe", "Sörensen, Ida",
                                       "Stone, Al"}));
    // The count is rewritten in the file as found, under the key spelling it has there.
    EXPECT_EQ(bytes(QStringLiteral("snames.dat")),
              QByteArray("[Number]\r\nOther=9\r\nsnu= 5\r\n[sname]\r\nsmith, zoe=x\r\n"
                         "  Stone, Al =x\r\nSMITH, ann=x\r\nSmith, Bob=x\r\nSörensen, Ida=x\r\n"));
    EXPECT_EQ(QDir(temp.folders.program).entryList(QDir::Files), QStringList{"snames.dat"});
}

// One order on every desktop, whatever its language: accents and letter case do not count
// (only to order names that differ in nothing else).
TEST_F(LetterFileTest, TheListSortsWithoutRegardToAccentsAndCase) {
    // The default locale belongs to the whole process, so it is put back at the end. An ASSERT in
    // between would leave the function before that.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); // would put ö after z
    // Letters compare by their base form: "ø" as o, "ß" as ss. So "Straße, Bo" compares like
    // "Strasse, Bo" and comes before "Strasser", as the comma sorts before r. Names equal in that
    // sense are ordered by accent first, then capitals before small letters.
    const struct {
        QStringList names;
        QStringList sorted;
    } cases[] = {
        {{"Maier, Bo", "Mz, Al", "Mäder, Jo", "Müller, Zoë", "Mader, Al"},
         {"Mader, Al", "Mäder, Jo", "Maier, Bo", "Müller, Zoë", "Mz, Al"}},
        {{"Mäder, Jo", "Mader, Jo", "MADER, Jo", "mäder, Jo"},
         {"MADER, Jo", "Mader, Jo", "Mäder, Jo", "mäder, Jo"}},
        {{"Møller, Ib", "Moller, Al", "Mz, Al", "Moeller, Ed"},
         {"Moeller, Ed", "Moller, Al", "Møller, Ib", "Mz, Al"}},
        {{"Strauss, Al", "Straße, Bo", "Strasser, Cy"},
         {"Straße, Bo", "Strasser, Cy", "Strauss, Al"}},
        {{"Öberg, Ann", "Zorn, Al", "Olsen, Ed"}, {"Öberg, Ann", "Olsen, Ed", "Zorn, Al"}},
    };
    for (const auto& c : cases) {
        QStringList names = c.names;
        sortNames(names);
        EXPECT_EQ(names, c.sorted) << c.names.join(u'|').toStdString();
    }
    QLocale::setDefault(saved);
}

// The file does not exist yet: listing creates it. The count key is then spelled "SyNu" as in
// LetterFile, unlike the "Synu" of a new entry.
TEST_F(LetterFileTest, ListingAnEmptyLetterCreatesItsCount) {
    const EntryList list =
        LoadEntryList(store, LetterFile::of(temp.folders.program, 26, WhitePages));
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_EQ(bytes(QStringLiteral("SYNAMES.DAB")), QByteArray("[Number]\r\nSyNu= 0\r\n"));
}

// About 150 KB of index with distinct keys: a fixed-size read buffer would cut the list short and
// also store a wrong count.
TEST_F(LetterFileTest, LongIndexIsListedWhole) {
    QByteArray content = "[MName]\r\n";
    for (int i = 0; i < 5000; ++i)
        content += "Miller-Longname" + QByteArray::number(i) + ", Person=x\r\n";
    put(QStringLiteral("MNAMES.DAT"), content);
    const EntryList list =
        LoadEntryList(store, LetterFile::of(temp.folders.program, 12, YellowPages));
    EXPECT_EQ(list.names.size(), 5000);
    EXPECT_EQ(read(QStringLiteral("MNAMES.DAT"), QStringLiteral("Number"), QStringLiteral("MNu")),
              QStringLiteral("5000"));
}

// Only the last letter changes and it keeps its case, so ".dab" becomes ".dat". An empty path
// stays empty instead of gaining a letter.
TEST_F(LetterFileTest, AlignmentSwitchesTheBookOfAPath) {
    const struct {
        const char* path;
        int book;
        const char* aligned;
    } cases[] = {{"/p/SNAMES.DAB", YellowPages, "/p/SNAMES.DAT"},
                 {"/p/SNAMES.DAT", YellowPages, "/p/SNAMES.DAT"},
                 {"/p/SNAMES.DAT", WhitePages, "/p/SNAMES.DAB"},
                 {"/p/SNAMES.DAB", WhitePages, "/p/SNAMES.DAB"},
                 {" /p/snames.dab", YellowPages, "/p/snames.dat"},
                 {"", WhitePages, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(alignedLetterFilePath(QString::fromLatin1(c.path), c.book),
                  QLatin1String(c.aligned))
            << c.path;
}

// An empty answer means the name can be used. A name becomes both a section header and an index
// key: "]" would end the header early, "=" would end the key, and a key line starting with "[" or
// ";" would read as a header or a comment. "BName" is refused whatever the entry's letter, since
// nameProblem() is not told the letter file.
TEST_F(LetterFileTest, NamesThatWouldNotReadBackAreRefused) {
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {{"Smith, John", ""},
                 {"O'Brien & Sons (\"Ltd\")", ""},
                 {"[Smith, John", "it starts with \"[\""},
                 {"  [Smith", "it starts with \"[\""},
                 {";Smith, John", "it starts with \";\""},
                 {"Smith=Jones, Al", "it holds \"=\""},
                 {"Smith], Al", "it holds \"]\""},
                 {"Smith\r\n, Al", "it holds a line break"},
                 {"Smith\n, Al", "it holds a line break"},
                 {" \t ", "it is blank"},
                 // The letter file's own sections: the count and the letter's index.
                 {"Number", "the letter file uses that name itself"},
                 {" nUMBER ", "the letter file uses that name itself"},
                 {"SName", "the letter file uses that name itself"},
                 {"Sname Co", ""},
                 {"AName", "the letter file uses that name itself"},
                 {"BName", "the letter file uses that name itself"}};
    for (const auto& c : cases)
        EXPECT_EQ(nameProblem(QString::fromUtf8(c.name)), QLatin1String(c.problem)) << c.name;

    Entry e = person(QStringLiteral("Al"), QStringLiteral("Smith"));
    // A line break inside a value would end its line in the INI file, and the rest would be read
    // as a line of its own. The answer is the name of the field concerned.
    e.Note = QStringLiteral("two\nlines");
    EXPECT_EQ(fieldWithLineBreak(e), QStringLiteral("Note"));
    Entry c = company(QStringLiteral("Acme"));
    c.Title = QStringLiteral("hidden\r\nfield"); // not stored for a company-only entry
    EXPECT_EQ(fieldWithLineBreak(c), QString());
}

TEST_F(LetterFileTest, ReadingAnEntryTellsItsKind) {
    // Neither record has an index key: reading needs just the section. The kind is not stored as
    // such but follows from First and Last, both missing for Acme.
    put(QStringLiteral("ANAMES.DAT"), "[Acme]\r\nCompany=Acme\r\nClass=Company\r\n"
                                      "[Adams, Al]\r\nFirst=Al\r\nLast=Adams\r\nPhone=1\r\n");
    const QString path = file(QStringLiteral("ANAMES.DAT"));
    const Entry acme = readEntry(store, {path, QStringLiteral("AName"), QStringLiteral("Acme")});
    EXPECT_EQ(acme.kind, EntryKind::CompanyOnly);
    EXPECT_EQ(acme.Class, QStringLiteral("Company"));
    EXPECT_EQ(acme.Title, QString()); // missing reads as empty
    const Entry adams =
        readEntry(store, {path, QStringLiteral("AName"), QStringLiteral("adams, al")});
    EXPECT_EQ(adams.kind, EntryKind::Person);
    EXPECT_EQ(adams.Phone, QStringLiteral("1"));
}

TEST_F(LetterFileTest, FailedWriteKeepsTheFileAndTheCurrentLetter) {
    put(QStringLiteral("SNAMES.DAT"),
        "[SName]\r\nSmith, Jo=Smith, Jo\r\n[Smith, Jo]\r\nLast=Smith\r\n");
    makeCurrentLetter(0);
    const QByteArray before = bytes(QStringLiteral("SNAMES.DAT"));
    {
        // Sixteen bytes are fewer than either write needs, so the flush itself fails. The limit
        // lasts as long as the block.
        FileSizeLimit limit(16);
        const auto outcome =
            WriteEntry(store, state, person(QStringLiteral("Al"), QStringLiteral("Smith")));
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(outcome.error().contains(QStringLiteral("SNAMES.DAT")))
            << outcome.error().toStdString();
        makeCurrentLetter(18);
        const platform::Status deleted = DeleteEntry(store, state, QStringLiteral("Smith, Jo"));
        EXPECT_FALSE(deleted.ok());
        EXPECT_FALSE(deleted.error().isEmpty());
        makeCurrentLetter(0);
    }
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), before);
    EXPECT_EQ(state.LetterFilePath, file(QStringLiteral("ANAMES.DAT")));
}

TEST_F(LetterFileTest, AFileThatCannotBeReadIsListedAsEmptyAndLeftAsItIs) {
    // The factor 131 is odd, so the formula runs through all 256 byte values before it repeats (7,
    // 138, 13, ...): zeros and control characters included, and the same in each run.
    QByteArray garbage;
    for (int i = 0; i < 3000; ++i)
        garbage.append(char((i * 131 + 7) % 256));
    put(QStringLiteral("SNAMES.DAT"), garbage);
    const EntryList list =
        LoadEntryList(store, LetterFile::of(temp.folders.program, 18, YellowPages));
    EXPECT_TRUE(list.names.isEmpty());
    EXPECT_TRUE(list.error.contains(QStringLiteral("SNAMES.DAT")) &&
                list.error.contains(QStringLiteral("no profile data")))
        << list.error.toStdString();
    // The recount that normally follows a listing must not happen here: writing a zero count would
    // destroy a file whose content may still be recovered.
    EXPECT_EQ(bytes(QStringLiteral("SNAMES.DAT")), garbage);
}

TEST_F(LetterFileTest, NamesWithAnyCharacterAreListedShownAndDeleted) {
    makeCurrentLetter(26);
    // Starts with U+FEFF, which is no letter A to Z and so belongs to position 26, and holds a
    // no-break space. If trimming or encoding lost either, the listed name would no longer find
    // its record.
    const Entry odd = company(QStringLiteral("\uFEFFAcme \u00A0Tools"));
    ASSERT_TRUE(WriteEntry(store, state, odd).ok());
    store.clearCache();
    const QStringList names = LoadEntryList(store, currentLetterFile(state)).names;
    ASSERT_EQ(names, QStringList{odd.Company});
    EXPECT_EQ(readEntry(store, {state.LetterFilePath, state.IndexSection, names[0]}).Company,
              odd.Company);
    const platform::Status deleted = DeleteEntry(store, state, names[0]);
    EXPECT_TRUE(deleted) << deleted.error().toStdString();
    EXPECT_TRUE(LoadEntryList(store, currentLetterFile(state)).names.isEmpty());
}

TEST_F(LetterFileTest, ADeleteThatLeavesTheEntryFails) {
    // A second record of the same name, as a damaged file may hold.
    put(QStringLiteral("SNAMES.DAT"), "[SName]\r\nSmith, Jo=Smith, Jo\r\n[Smith, Jo]\r\nLast=a\r\n"
                                      "[Number]\r\nSNu= 1\r\n[Smith, Jo]\r\nLast=b\r\n");
    makeCurrentLetter(18);
    // Success would tell the caller that the entry is gone while a section of that name can still
    // be read, so the result is a failure that names the entry.
    const platform::Status deleted = DeleteEntry(store, state, QStringLiteral("Smith, Jo"));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(deleted.error().contains(QStringLiteral("Smith, Jo")))
        << deleted.error().toStdString();
}

} // namespace
