/*
 * Drives the import wizard much as a user would: a test file chooser supplies the source, canned
 * replies answer the message boxes, and double-clicks on List1 walk through the questions. The
 * fixture owns these replies and the temporary folders, while walk() and walkPeople() carry a
 * wizard from step to step. Databases come either from fixture files or from a small shell script
 * put in place of the reader, which can answer, hang, crash or stop short. The tests then look at
 * the wizard's state, the boxes shown and the files written.
 */
#include "books/import/data_import.h"

#include "books/entries/letter_file.h"
#include "books/import/mdb_reader_test_support.h"
#include "core/app_state.h"
#include "core/job_table.h"
#include "platform/profile_store.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

using books::ImportField;
using platform::Answer;
using testing_support::TempFolders;

QString mdbFixture(const char* name) {
    return QStringLiteral(TAVRO_MDB_FIXTURES "/") + QString::fromLatin1(name);
}

// Spells the question out again rather than asking the wizard, so a change to the wording in
// setQuestion() shows up as a failure.
QString question(const char* words) {
    return QStringLiteral("Which field from the list below represents the ") +
           QString::fromLatin1(words) + u'?';
}

// Holds everything a wizard refers to. The wizard keeps references to state and store, and the
// chooser and the box replies capture the fixture itself, so no wizard may outlive a test. chosen,
// splitAnswer and tabAnswer are read at the moment of the call, which lets a test change them
// between two steps.
class DataImportTest : public ::testing::Test {
protected:
    TempFolders temp;
    platform::ProfileStore store;
    testing_support::MessageBoxes boxes;
    AppState state;
    QString chosen;
    int chooserCalls = 0;
    bool splitAnswer = true;
    bool tabAnswer = false;

    void SetUp() override {
        state.folders = temp.folders;
        state.CurrentBook = books::YellowPages;
        ImportWizard::setFileChooser([this](QWidget*) {
            ++chooserCalls;
            return chosen;
        });
        // Replies by box title, because the titles are what tells the two yes/no questions apart;
        // every other box gets Ok.
        boxes.answer = [this](const platform::MessageBoxRequest& r) {
            if (r.title == QLatin1String("Separate?"))
                return splitAnswer ? Answer::Yes : Answer::No;
            if (r.title == QLatin1String("Tab or Comma Delimited?"))
                return tabAnswer ? Answer::Yes : Answer::No;
            return Answer::Ok;
        };
    }
    void TearDown() override {
        // Deleted at once rather than closed, since a deferred deletion could come after the
        // fixture members that the wizard refers to are gone.
        if (ImportWizard* w = books::importWizard())
            delete w;
        ImportWizard::setFileChooser({});
    }

    QString source(const char* name, const QByteArray& text) {
        const QString path = temp.program(QString::fromLatin1(name));
        TempFolders::write(path, text);
        return path;
    }

    // Goes through the menu function instead of ImportWizard::open(), so an idle wizard left from
    // an earlier call is closed first. Returns nullptr when loading failed, because the failed
    // wizard is already deleted and the pointer cleared.
    ImportWizard* open(const QString& path) {
        chosen = path;
        books::openImportWizard(state, store, nullptr, {}, {});
        return books::importWizard();
    }

public:
    // Double-clicks the line of that text.
    static void answer(ImportWizard* wizard, const QString& line) {
        // Selects the line and calls doubleClickList() instead of sending mouse events. The text
        // has to match exactly, and of several equal lines the first is taken.
        auto* list = wizard->findChild<QListWidget*>(QStringLiteral("List1"));
        const auto items = list->findItems(line, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        list->setCurrentItem(items.front());
        wizard->doubleClickList();
    }

protected:
    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& b : boxes.shown)
            texts.append(b.text);
        return texts;
    }
};

// One expected move of walk(): the line picked, then what the wizard must show afterwards. words
// and none describe the question being entered, while field belongs to the question just answered.
// field is empty for the first move, which stores nothing.
struct Step {
    const char* pick;
    int step;
    const char* words; // nullptr: the question does not change
    bool none;
    std::optional<ImportField> field; // the field the pick was stored as
};

// Walks the wizard through the steps; `lines` are the source's field names.
void walk(ImportWizard* wizard, const std::vector<Step>& steps, const QStringList& lines,
          bool noneFirst) {
    for (const Step& s : steps) {
        const QString before = wizard->question();
        DataImportTest::answer(wizard, QString::fromLatin1(s.pick));
        SCOPED_TRACE(std::string("pick ") + s.pick + " to step " + std::to_string(s.step));
        EXPECT_EQ(wizard->step(), s.step);
        EXPECT_EQ(wizard->question(), s.words ? question(s.words) : before);
        QStringList expected = lines;
        if (s.none)
            noneFirst ? expected.prepend(QStringLiteral("None"))
                      : expected.append(QStringLiteral("None"));
        EXPECT_EQ(wizard->listLines(), expected);
        if (s.field) {
            // The column is the place of the name in lines: with Last, First, Phone the pick Phone
            // must be stored as 2, and None as noColumn.
            const int column = QString::fromLatin1(s.pick) == QLatin1String("None")
                                   ? books::noColumn
                                   : int(lines.indexOf(QString::fromLatin1(s.pick)));
            EXPECT_EQ(wizard->mapping()[*s.field], column);
        }
    }
}

// Goes through all 17 steps of a comma-delimited file with a split address, checking question,
// list and stored column on the way. Steps 8 and 9 appear here because the reply to the Separate?
// box is Yes.
TEST_F(DataImportTest, TextSourceStepsWithSeparateCityStateAndZip) {
    ImportWizard* wizard = open(source("people.csv", "Last,First,Phone\r\nSmith,John,555\r\n"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Import Wizard"));
    EXPECT_TRUE(wizard->importFromText());
    EXPECT_EQ(wizard->separator(), ',');
    EXPECT_EQ(wizard->step(), 0);
    EXPECT_EQ(wizard->question(),
              QStringLiteral("Which field represents the title (i.e. Mr.) field?"));
    const QStringList lines{"Last", "First", "Phone"};
    EXPECT_EQ(wizard->listLines(), (QStringList{"Last", "First", "Phone", "None"}));
    EXPECT_FALSE(wizard->importEnabled());

    splitAnswer = true;
    // One field may answer several questions: Phone serves company, zip code and phone number
    // here, and each of them keeps column 2.
    walk(
        wizard,
        {
            // The first double-click only moves the step.
            {"Last", 1, nullptr, true, std::nullopt},
            {"Last", 2, "first name field, for example, Bill", false, ImportField::Title},
            {"First", 3, "last name field, for example, Smith", false, ImportField::First},
            {"Last", 4, "occupation status/title field, for example, CEO", true, ImportField::Last},
            {"None", 5, "company name field, for example, Bill Smith, Inc.", false,
             ImportField::OS},
            {"Phone", 6, "street address field, for example, One Microsoft Way", true,
             ImportField::Company},
            {"None", 7, "city field, for example, Chicago", true, ImportField::Street},
            {"First", 8, "state field, for example, Illinois", true, ImportField::City},
            {"None", 9, "zip code field, for example, 90210", true, ImportField::State},
            {"Phone", 10, "country field, for example, United States of America", true,
             ImportField::Zip},
            {"None", 11, "home/primary phone number field, for example, (432)123-4567", true,
             ImportField::Country},
            {"Phone", 12, "work/pager phone number field, for example, 1-800-555-5555", true,
             ImportField::Phone},
            {"None", 13, "fax number field, for example, (432)444-5454", true, ImportField::Work},
            {"None", 14, "note/memo field, for example, Spoke to him on the 21st.", true,
             ImportField::Fax},
            {"None", 15, "salutation/greeting field, for example, Dear John,", true,
             ImportField::Note},
            {"None", 16, "class field, for example, Business", true, ImportField::PSal},
            {"None", 17, nullptr, true, ImportField::Class},
        },
        lines, false);
    EXPECT_TRUE(wizard->mapping().addressSplit);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("Press the Import Button to begin importing.")));
    EXPECT_TRUE(wizard->importEnabled());

    // Past the last step nothing changes but the step.
    const auto mapping = wizard->mapping().columns;
    answer(wizard, QStringLiteral("Last"));
    // The counter is raised before the limit is tested, hence 18, while the early return keeps
    // doStep() from storing anything.
    EXPECT_EQ(wizard->step(), 18);
    EXPECT_EQ(wizard->mapping().columns, mapping);
    EXPECT_EQ(wizard->question(), question("class field, for example, Business"));
}

// Covers an unsplit address and, along the way, the choice of separator: the same text is refused
// as comma-delimited and accepted once the reply is Yes for tab.
TEST_F(DataImportTest, NoToSeparateGoesFromEightToTen) {
    // Read as comma-delimited, a tab-delimited first line holds no separator.
    EXPECT_EQ(open(source("people.txt", "Last\tFirst\tPhone\r\n")), nullptr);
    EXPECT_EQ(boxTexts(), (QStringList{"Is this text file tab-delimited? Choosing No indicates "
                                       "that the file is comma-delimited (CSV).",
                                       "File not importable."}));
    tabAnswer = true;
    ImportWizard* wizard = open(source("people.txt", "Last\tFirst\tPhone\r\n"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->separator(), '\t');
    splitAnswer = false;
    const QStringList lines{"Last", "First", "Phone"};
    // Six double-clicks lead to step 6. The first only moves to step 1; the others answer title
    // None, first name First, last name Last, occupation None and company Phone.
    for (const char* pick : {"Last", "None", "First", "Last", "None", "Phone"})
        answer(wizard, QString::fromLatin1(pick));
    ASSERT_EQ(wizard->step(), 6);
    // Phone, given for city, state and zip code together, must land in Street2 as column 2, and
    // the step must go from 7 straight to 10.
    walk(wizard,
         {
             {"None", 7, "city, state, and zipcode field, for example, Chicago, Illinois 90210",
              true, ImportField::Street},
             {"Phone", 10, "country field, for example, United States of America", true,
              ImportField::Street2},
             {"First", 11, "home/primary phone number field, for example, (432)123-4567", true,
              ImportField::Country},
         },
         lines, false);
    EXPECT_FALSE(wizard->mapping().addressSplit);
    EXPECT_EQ(wizard->mapping()[ImportField::City], books::noColumn);
}

// Takes a sample database from the table list to the written entry. Unlike with a text file, the
// first pick chooses a table, and None heads the list. Skipped when the sample file is missing.
TEST_F(DataImportTest, DatabaseSourceSteps) {
    const QString path = mdbFixture("testV1997.mdb");
    if (!QFile::exists(path))
        GTEST_SKIP() << "the sample database " << path.toStdString() << " is missing";
    ImportWizard* wizard = open(path);
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(wizard->importFromText());
    EXPECT_EQ(wizard->question(), QStringLiteral("Import from which table?"));
    EXPECT_EQ(wizard->listLines(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    const QStringList lines{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    splitAnswer = false;
    walk(wizard,
         {
             {"Table1", 1, "title field, for example, Mr.", true, std::nullopt},
             {"None", 2, "first name field, for example, Bill", false, ImportField::Title},
             {"B", 3, "last name field, for example, Smith", false, ImportField::First},
             {"A", 4, "occupation status/title field, for example, CEO", true, ImportField::Last},
             {"None", 5, "company name field, for example, Bill Smith, Inc.", false,
              ImportField::OS},
             {"E", 6, "street address field, for example, One Microsoft Way", true,
              ImportField::Company},
             {"None", 7, "city, state, and zipcode field, for example, Chicago, Illinois 90210",
              true, ImportField::Street},
             {"None", 10, "country field, for example, United States of America", true,
              ImportField::Street2},
             {"None", 11, "home/primary phone number field, for example, (432)123-4567", true,
              ImportField::Country},
             {"D", 12, "work/pager phone number field, for example, 1-800-555-5555", true,
              ImportField::Phone},
             {"None", 13, "fax number field, for example, (432)444-5454", true, ImportField::Work},
             {"None", 14, "note/memo field, for example, Spoke to him on the 21st.", true,
              ImportField::Fax},
             {"G", 15, "salutation/greeting field, for example, Dear John,", true,
              ImportField::Note},
             {"None", 16, "class field, for example, Business", true, ImportField::PSal},
             {"None", 17, nullptr, true, ImportField::Class},
         },
         lines, true);
    EXPECT_EQ(wizard->table(), QStringLiteral("Table1"));
    ASSERT_TRUE(wizard->importEnabled());

    // Into the White Pages while the Yellow Pages are shown.
    bool shown = false;
    QObject::connect(wizard, &ImportWizard::imported, [&] { shown = true; });
    wizard->setTargetBook(books::WhitePages);
    wizard->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(wizard->finished());
    EXPECT_TRUE(shown);
    EXPECT_EQ(wizard->question(), QStringLiteral(" F I N I S H E D !"));
    EXPECT_EQ(wizard->findChild<QLabel*>(QStringLiteral("totalsLabel"))->text(),
              QStringLiteral("Imported: 2   Replaced: 0   Skipped: 0   Failed: 0"));
    auto* close = wizard->findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(wizard->findChild<QListWidget*>(QStringLiteral("List1"))->isHidden());
    EXPECT_TRUE(wizard->findChild<QRadioButton*>(QStringLiteral("Option1"))->isHidden());
    EXPECT_EQ(state.CurrentBook, books::WhitePages);
    EXPECT_EQ(state.LetterFilePath, temp.program(QStringLiteral("ANAMES.DAB")));
    // A second store reads the file anew, so the check does not lean on anything the wizard's
    // store may hold. The section is last name, then first name, from columns A and B; the phone
    // number comes from column D.
    platform::ProfileStore fresh;
    EXPECT_EQ(fresh.readString(state.LetterFilePath, QStringLiteral("abcdefg, hijklmnop"),
                               QStringLiteral("Phone")),
              QStringLiteral("222"));
}

// doubleClickList() checks the selection before it raises the step, so the step, the mapping and
// the question all have to stay.
TEST_F(DataImportTest, ADoubleClickWithNothingSelectedDoesNothing) {
    ImportWizard* wizard = open(source("people.csv", "Last,First,Phone\r\n"));
    ASSERT_NE(wizard, nullptr);
    answer(wizard, QStringLiteral("Last"));
    answer(wizard, QStringLiteral("Last"));
    ASSERT_EQ(wizard->step(), 2);
    auto* list = wizard->findChild<QListWidget*>(QStringLiteral("List1"));
    list->clearSelection();
    const auto mapping = wizard->mapping().columns;
    wizard->doubleClickList();
    EXPECT_EQ(wizard->step(), 2);
    EXPECT_EQ(wizard->mapping().columns, mapping);
    EXPECT_EQ(wizard->question(), question("first name field, for example, Bill"));
}

// Each case must return no wizard and end with the refusal in a box titled Error; only a database
// adds a reason.
TEST_F(DataImportTest, SourcesThatCannotBeImported) {
    // A folder with a text file's extension; the source book.dat inside it must still be taken for
    // a database.
    QDir(temp.folders.program).mkpath(QStringLiteral("exports.csv"));
    struct Case {
        const char* name;
        QByteArray text;
        bool asksForSeparator;
        const char* reason; // after the message, for a database
    };
    const char* const noDatabase = "It is no Access database that can be read.";
    const Case cases[] = {
        {"nosep.csv", "LastFirstPhone\r\nSmith\r\n", true, nullptr},
        {"empty.txt", "", true, nullptr},
        {"fake.mdb", QByteArray(5000, 'x'), false, noDatabase},
        // A text extension in a folder's name does not make a text source.
        {"exports.csv/book.dat", QByteArray(5000, 'x'), false, noDatabase},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        EXPECT_EQ(open(source(c.name, c.text)), nullptr) << c.name;
        ASSERT_FALSE(boxes.shown.empty()) << c.name;
        EXPECT_EQ(
            boxes.shown.back().text,
            QStringLiteral("File not importable.") +
                (c.reason ? QStringLiteral("\r\r") + QString::fromLatin1(c.reason) : QString()))
            << c.name;
        EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Error")) << c.name;
        // A text source brings two boxes, the separator question and the refusal; a database
        // brings the refusal alone.
        EXPECT_EQ(boxes.shown.size(), c.asksForSeparator ? 2u : 1u) << c.name;
    }
    // No file chosen: no message.
    boxes.shown.clear();
    EXPECT_EQ(open(QString()), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
}

// Which files are in the program folder: none is written when a database cannot be read.
QStringList writtenFiles(const TempFolders& temp) {
    return QDir(temp.folders.program).entryList({"*.DAT", "*.DAB", "*.dat", "*.dab"}, QDir::Files);
}

// Uses fixture databases that are broken in themselves. Each must bring exactly one box with a
// reason, leave no wizard behind and write no book file.
TEST_F(DataImportTest, DamagedDatabasesAreNotImportable) {
    struct Case {
        const char* name;
        const char* reason; // the start of the reason; nullptr: any
    };
    const Case cases[] = {
        {"damaged-catalog.mdb", "The database is damaged: its list of tables cannot be read."},
        // It loops inside libmdb until the memory or the time limit ends it.
        {"damaged-loop.mdb", nullptr},
    };
    // Short, so that the loop ends soon; the other file may then end at the limit too on a slow
    // machine, and its reason says so.
    const testing_support::MdbTimeLimit limit(std::chrono::milliseconds(300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        EXPECT_EQ(open(mdbFixture(c.name)), nullptr);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString text = boxes.shown.back().text;
        const QString start = QStringLiteral("File not importable.\r\r");
        EXPECT_TRUE(text.startsWith(start)) << text.toStdString();
        const QString reason = text.mid(start.size());
        EXPECT_FALSE(reason.isEmpty());
        if (c.reason && !reason.contains(QStringLiteral("stopped after"))) {
            EXPECT_EQ(reason, QString::fromLatin1(c.reason));
        }
        EXPECT_EQ(boxes.shown.back().title, QStringLiteral("Error"));
        EXPECT_EQ(books::importWizard(), nullptr);
    }
    EXPECT_TRUE(writtenFiles(temp).isEmpty());
}

// Walks a database wizard from the table list to the import: the table "People" with the fields
// Last, First and Company.
void walkPeople(ImportWizard* wizard) {
    // People loads the fields, then None, First, Last, None and Company answer title, first name,
    // last name, occupation and company, which ends at step 6.
    for (const char* pick : {"People", "None", "First", "Last", "None", "Company"})
        DataImportTest::answer(wizard, QString::fromLatin1(pick));
    // Runs on the wizard's step and not on a count, because an unsplit address needs fewer answers
    // than a split one.
    while (wizard->step() < 17)
        DataImportTest::answer(wizard, QStringLiteral("None"));
}

// The reader's answers are lines of tab-separated fields: T names a table, C a column, N gives the
// number of records and R holds one record; Z closes the answer. The doubled backslashes leave \t
// and \n for printf to expand. The table MSysObjects is given too but must not appear in the
// wizard.
const QByteArray peopleTables = "printf 'T\\tMSysObjects\\nT\\tPeople\\nZ\\n'";
const QByteArray peopleColumns = "printf 'C\\tLast\\nC\\tFirst\\nC\\tCompany\\nZ\\n'";
// Two records: one with a person's name and no company, one with a company and no name, so both
// ways of naming an entry occur.
const QByteArray peopleRows = "printf 'N\\t2\\nR\\tSmith\\tJohn\\t\\nR\\t\\t\\tAcme\\nZ\\n'";

// A fake reader: what it does for each call.
QByteArray readerScript(const QByteArray& tables, const QByteArray& columns,
                        const QByteArray& rows) {
    // The script branches on its first argument, the name of the call, so each of the three calls
    // can be made to fail on its own.
    return "case \"$1\" in\ntables) " + tables + " ;;\ncolumns) " + columns + " ;;\nrows) " + rows +
           " ;;\nesac\n";
}

// An import through the script reader, from the table list to the files. The first record is filed
// as Smith, John in SNAMES.DAT, the second, having no name, as Acme in ANAMES.DAT.
TEST_F(DataImportTest, ReaderThatStandsInForTheDatabase) {
    // The wizard works with whatever reader answers: here one that knows a table of two records.
    testing_support::MdbReaderInPlace reader(testing_support::fakeMdbReader(
        temp, readerScript(peopleTables, peopleColumns, peopleRows)));
    ImportWizard* wizard = open(source("people.mdb", "not read by the fake"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->listLines(), QStringList{"People"});
    splitAnswer = false;
    walkPeople(wizard);
    ASSERT_TRUE(wizard->importEnabled());
    wizard->startImport();
    EXPECT_TRUE(wizard->finished());
    EXPECT_EQ(wizard->totals().imported, 2);
    platform::ProfileStore fresh;
    EXPECT_EQ(fresh.keys(temp.program(QStringLiteral("SNAMES.DAT")), QStringLiteral("SName")),
              QStringList{"Smith, John"});
    EXPECT_EQ(fresh.keys(temp.program(QStringLiteral("ANAMES.DAT")), QStringLiteral("AName")),
              QStringList{"Acme"});
}

// A failure at one table must not end the wizard: the message comes alone, without the File not
// importable line, and the wizard is back at the choice of a table.
TEST_F(DataImportTest, ATableWhoseFieldsCannotBeReadLeavesTheTableList) {
    testing_support::MdbReaderInPlace reader(testing_support::fakeMdbReader(
        temp, readerScript(peopleTables,
                           "printf 'E\\tThe database is damaged: the table \"People\" cannot be "
                           "read.\\n'; exit 1",
                           peopleRows)));
    ImportWizard* wizard = open(source("people.mdb", "not read by the fake"));
    ASSERT_NE(wizard, nullptr);
    answer(wizard, QStringLiteral("People"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("The database is damaged: the table \"People\" cannot be read."));
    EXPECT_EQ(wizard->step(), 0);
    EXPECT_EQ(wizard->question(), QStringLiteral("Import from which table?"));
    EXPECT_EQ(wizard->listLines(), QStringList{"People"});
    EXPECT_TRUE(wizard->findChild<QListWidget*>(QStringLiteral("List1"))->isEnabled());
}

// The import reads the whole table before it writes, so a good first record must not reach a book
// when the second is damaged.
TEST_F(DataImportTest, ATableThatCannotBeReadToItsEndWritesNothing) {
    // Its first record reads, its second does not.
    const QString path = mdbFixture("damaged-table.mdb");
    ImportWizard* wizard = open(path);
    ASSERT_NE(wizard, nullptr);
    splitAnswer = false;
    for (const char* pick : {"Table1", "None", "B", "A", "None", "E"})
        answer(wizard, QString::fromLatin1(pick));
    while (wizard->step() < 17)
        answer(wizard, QStringLiteral("None"));
    bool shown = false;
    QObject::connect(wizard, &ImportWizard::imported, [&] { shown = true; });
    boxes.shown.clear();
    wizard->startImport();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("File not importable.\r\rThe database is damaged: only 1 of the "
                             "table's 2 records can be read."));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(wizard->running());
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(writtenFiles(temp).isEmpty());
}

// The reader answers well up to the import and then fails in three ways. Each must give its own
// reason, close the wizard and write nothing.
TEST_F(DataImportTest, ReaderFailuresAtTheImportWriteNothing) {
    struct Case {
        const char* name;
        QByteArray rows;
        const char* reason;
    };
    // exec replaces the shell by sleep, so the process that is stopped is the one that hangs; the
    // last script breaks off after one of two records and sends no Z line.
    const Case cases[] = {
        {"hangs", "exec sleep 600",
         "The database reader was stopped after 0.05 s: the database is probably damaged."},
        {"crashes", "kill -SEGV $$",
         "The database reader crashed: the database is probably damaged."},
        {"stops short", "printf 'N\\t2\\nR\\tSmith\\tJohn\\t\\n'",
         "The database reader's answer is incomplete."},
    };
    const testing_support::MdbTimeLimit limit(std::chrono::milliseconds(50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::MdbReaderInPlace reader(testing_support::fakeMdbReader(
            temp, readerScript(peopleTables, peopleColumns, c.rows)));
        ImportWizard* wizard = open(source("people.mdb", "not read by the fake"));
        ASSERT_NE(wizard, nullptr);
        walkPeople(wizard);
        boxes.shown.clear();
        wizard->startImport();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown.back().text,
                  QStringLiteral("File not importable.\r\r") + QString::fromLatin1(c.reason));
        EXPECT_FALSE(wizard->isVisible());
        // close() leaves the deletion to the message loop, which does not run here, so it is
        // carried out by hand before the pointer is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(books::importWizard(), nullptr);
        EXPECT_TRUE(writtenFiles(temp).isEmpty());
    }
}

// Presses Cancel during each of the three readings and checks that the reader process is gone.
// open(), answer() and startImport() block until the reader ends, so the press has to come from a
// timer that fires inside them.
TEST_F(DataImportTest, CancelEndsTheReader) {
    const QString pidFile = temp.program(QStringLiteral("reader.pid"));
    // The shell writes its process number and then becomes sleep under that same number, so the
    // file names the process to look for later.
    const QByteArray hang = "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 600";
    struct Case {
        const char* name;
        QByteArray script;
        bool atImport; // else while the tables are read
    };
    const Case cases[] = {
        {"while the tables are read", readerScript(hang, peopleColumns, peopleRows), false},
        {"while a table's fields are read", readerScript(peopleTables, hang, peopleRows), false},
        {"while the records are read", readerScript(peopleTables, peopleColumns, hang), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A number left from the case before would make the timer press Cancel too early.
        QFile::remove(pidFile);
        boxes.shown.clear();
        testing_support::MdbReaderInPlace reader(testing_support::fakeMdbReader(temp, c.script));
        // Once the reader runs, Cancel is pressed. That the timer runs at all shows that the
        // message loop runs while the reader does.
        qint64 pid = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            pid = testing_support::writtenPid(pidFile);
            ImportWizard* wizard = books::importWizard();
            if (pid == 0 || !wizard)
                return;
            poll.stop();
            EXPECT_TRUE(wizard->readingDatabase());
            EXPECT_TRUE(wizard->isVisible());
            auto* cancel = wizard->findChild<QPushButton*>(QStringLiteral("Command1"));
            EXPECT_TRUE(cancel->isEnabled());
            cancel->click();
        });
        poll.start(5);
        ImportWizard* wizard = open(source("people.mdb", "not read by the fake"));
        if (wizard) {
            if (!c.atImport) {
                // Cancelled at the choice of the table.
                answer(wizard, QStringLiteral("People"));
            } else {
                walkPeople(wizard);
                wizard->startImport();
            }
            EXPECT_FALSE(wizard->running());
            EXPECT_FALSE(wizard->isVisible());
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        poll.stop();
        // Without a number the timer never got as far as pressing Cancel, and the checks below
        // would prove nothing.
        ASSERT_GT(pid, 0);
        // The reader is gone, no zombie of it left, and nothing was said or written.
        EXPECT_EQ(::kill(pid_t(pid), 0), -1);
        EXPECT_EQ(errno, ESRCH);
        EXPECT_EQ(books::importWizard(), nullptr);
        EXPECT_TRUE(boxTexts().filter(QStringLiteral("importable")).isEmpty())
            << boxTexts().join(u'|').toStdString();
        EXPECT_TRUE(writtenFiles(temp).isEmpty());
    }
}

// With no program at the given path the refusal has to name both the reader and the place that was
// searched.
TEST_F(DataImportTest, MissingReaderIsNamed) {
    testing_support::MdbReaderInPlace reader(temp.program(QStringLiteral("no-reader-here")));
    EXPECT_EQ(open(mdbFixture("testV1997.mdb")), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("File not importable.\r\rThe database reader tavro-mdb-reader is "
                             "missing (looked for it in ") +
                  temp.program(QStringLiteral("no-reader-here")) + QStringLiteral(")."));
}

// startImport() returns only when the import is over, so the checks on a running import sit in a
// timer callback that its progress calls let through.
TEST_F(DataImportTest, WhileTheImportRunsTheWizardStaysAndOthersWait) {
    QByteArray text = "Last,First,Phone\r\n";
    for (int i = 0; i < 2000; ++i)
        text += "Name" + QByteArray::number(i) + ",F,1\r\n";
    // Smith has a last name alone and still counts as imported, making 2001; the line with the
    // quote that never closes is the one skipped.
    text += "Smith,,\r\n\"broken,,\r\n";
    ImportWizard* wizard = open(source("many.csv", text));
    ASSERT_NE(wizard, nullptr);
    wizard->show();
    int emptied = 0;
    int shownBooks = 0;
    for (const char* pick : {"Last", "None", "First", "Last", "None", "Phone", "None"})
        answer(wizard, QString::fromLatin1(pick));
    splitAnswer = true;
    while (wizard->step() < 17)
        answer(wizard, QStringLiteral("None"));
    ASSERT_TRUE(wizard->importEnabled());

    bool checked = false;
    QTimer::singleShot(0, wizard, [&] {
        checked = true;
        EXPECT_TRUE(wizard->running());
        EXPECT_TRUE(core::jobs().isRunning(core::Job::Import));
        EXPECT_FALSE(wizard->close());
        EXPECT_TRUE(wizard->isVisible());
        const int calls = chooserCalls;
        // A second opening must only bring the running wizard forward: no file is asked for, the
        // entry list is not emptied and the step stays.
        books::openImportWizard(
            state, store, nullptr, [&] { ++emptied; }, [&] { ++shownBooks; });
        EXPECT_EQ(books::importWizard(), wizard);
        EXPECT_EQ(chooserCalls, calls);
        EXPECT_EQ(emptied, 0);
        EXPECT_EQ(wizard->step(), 17);
    });
    wizard->startImport();
    // Fails if the import never let the message loop run, in which case the callback checked
    // nothing.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(wizard->running());
    EXPECT_FALSE(core::jobs().isRunning(core::Job::Import));
    EXPECT_TRUE(wizard->finished());
    EXPECT_EQ(wizard->totals().imported, 2001);
    EXPECT_EQ(wizard->totals().skipped, 1);
    EXPECT_EQ(wizard->findChild<QLabel*>(QStringLiteral("totalsLabel"))->text(),
              QStringLiteral("Imported: 2001   Replaced: 0   Skipped: 1   Failed: 0"));
    EXPECT_TRUE(boxTexts().filter(QStringLiteral("could not be written")).isEmpty());

    // Afterwards the menu item starts afresh: the list is emptied and a file chosen again.
    books::openImportWizard(
        state, store, nullptr, [&] { ++emptied; }, [&] { ++shownBooks; });
    EXPECT_EQ(emptied, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(books::importWizard(), nullptr);
    EXPECT_EQ(books::importWizard()->step(), 0);
}

// Removes the book's folder so that writing fails, and checks that the wizard reports it instead
// of the finished text: in the totals, in a box and in the list of problems.
TEST_F(DataImportTest, TheEndTellsTheTruth) {
    // Kept outside the program folder, which is removed below; the source itself has to survive.
    const QString path = temp.root.path() + QStringLiteral("/people.csv");
    TempFolders::write(path, "Last,First,Phone\r\nSmith,John,1\r\n=Bad,x,2\r\n");
    ImportWizard* wizard = open(path);
    ASSERT_NE(wizard, nullptr);
    for (const char* pick : {"Last", "None", "First", "Last"})
        answer(wizard, QString::fromLatin1(pick));
    while (wizard->step() < 17)
        answer(wizard, QStringLiteral("First"));
    // The book's folder is gone: nothing can be written.
    QDir(temp.folders.program).removeRecursively();
    wizard->startImport();
    EXPECT_FALSE(wizard->finished());
    EXPECT_NE(wizard->question(), QStringLiteral(" F I N I S H E D !"));
    EXPECT_EQ(wizard->findChild<QLabel*>(QStringLiteral("totalsLabel"))->text(),
              QStringLiteral("Imported: 0   Replaced: 0   Skipped: 1   Failed: 1"));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("could not be written")));
    const QString problems =
        wizard->findChild<QPlainTextEdit*>(QStringLiteral("problemList"))->toPlainText();
    EXPECT_TRUE(problems.contains(QStringLiteral("line 3: the name \"=Bad, x\" cannot be filed")))
        << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("line 2: not written"))) << problems.toStdString();
    EXPECT_TRUE(wizard->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
}

} // namespace
